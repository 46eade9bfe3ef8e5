// Flat triangles in pixels. Options: TEXTURED, GRAY, VEIL.
varying vec2 vUv;
varying vec4 vColor;
uniform vec2 uStep;

#ifdef VERTEX
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.xy * uStep * 2.0 - 1.0, 0.0, 1.0);
}
#else
uniform sampler2D uMainMap;
uniform sampler2D uLightMap;  // the veil's picture
uniform vec4 uVeil;  // its tint, straight alpha

void main() {
    vec4 color = vColor;
#ifdef TEXTURED
    color *= texture(uMainMap, vUv);
#endif
#ifdef GRAY
    color.rgb = vec3(dot(color.rgb, vec3(0.3, 0.59, 0.11)));
#endif
#ifdef VEIL
    // Drawn under a veil that the finishing pass has laid on already: tinted as the veil would tint it from above.
    vec4 veil = uVeil * textureLod(uLightMap, gl_FragCoord.xy * uStep, 0.0);
    color.rgb = mix(color.rgb, veil.rgb, veil.a);
#endif
    oColor = vec4(color.rgb * color.a, color.a);
}
#endif
