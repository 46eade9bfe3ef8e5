// Surfaces and sprites that take no light, with premultiplied alpha. Options: BLENDED, CUT_OUT. Blended ones are
// also drawn added or multiplied, by the device's blending: one program for the three.
#include View

varying vec2 vUv;
varying vec4 vColor;

#ifdef VERTEX
// The depth that solids lay down before they are lit must be met exactly when they are.
invariant gl_Position;
uniform mat4 uModel;
uniform vec4 uUvTransform;
uniform vec4 uColor;

void main() {
    gl_Position = viewProjection * (uModel * vec4(aPosition, 1.0));
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor * uColor;
#ifdef BLENDED
    vColor.a *= clearness(max(gl_Position.w, 0.0));
#endif
}
#else
uniform sampler2D uMainMap;
uniform float uCutoff;

void main() {
    vec4 color = texture(uMainMap, vUv) * vColor;
#ifdef CUT_OUT
    if (color.a < uCutoff) discard;
#endif
#ifdef BLENDED
    oColor = vec4(color.rgb * color.a, color.a);
#else
    oColor = vec4(color.rgb, horizon.w);
#endif
}
#endif
