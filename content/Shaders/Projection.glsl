// Darkens a surface where a projector's picture is opaque.
#include View

varying vec3 vPlace;

#ifdef VERTEX
uniform mat4 uModel;
uniform mat4 uProjector;

void main() {
    vec4 position = uModel * vec4(aPosition, 1.0);
    vPlace = (uProjector * position).xyz;
    gl_Position = viewProjection * position;
}
#else
uniform sampler2D uMainMap;
uniform vec4 uColor;

void main() {
    vec3 margin = 1.0 - abs(vPlace);
    float inside = clamp(min(min(margin.x, margin.y), margin.z) * 20.0, 0.0, 1.0);
    oColor = vec4(0.0, 0.0, 0.0, textureLod(uMainMap, vPlace.xy * 0.5 + 0.5, 0.0).a * inside * uColor.a);
}
#endif
