// Flat triangles in pixels. Options: TEXTURED, GRAY.
varying vec2 vUv;
varying vec4 vColor;

#ifdef VERTEX
uniform vec2 uStep;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.xy * uStep * 2.0 - 1.0, 0.0, 1.0);
}
#else
uniform sampler2D uMainMap;

void main() {
    vec4 color = vColor;
#ifdef TEXTURED
    color *= texture(uMainMap, vUv);
#endif
#ifdef GRAY
    color.rgb = vec3(dot(color.rgb, vec3(0.3, 0.59, 0.11)));
#endif
    oColor = vec4(color.rgb * color.a, color.a);
}
#endif
