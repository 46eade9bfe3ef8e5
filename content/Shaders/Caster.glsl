// Shapes without their looks: a flat colour or, with an option, their HEIGHT (the figures' shadow map) or DEPTH.
#include View

const float kShadowHeights = 32.0;

varying float vValue;

#ifdef VERTEX
// The depth that solids lay down before they are lit must be met exactly when they are.
invariant gl_Position;
uniform mat4 uModel;

void main() {
    vec4 position = uModel * vec4(aPosition, 1.0);
    gl_Position = viewProjection * position;
#ifdef HEIGHT
    vValue = (position.y - ground.w) / kShadowHeights;
#else
    vValue = gl_Position.z / gl_Position.w * 0.5 + 0.5;
#endif
}
#else
uniform vec4 uColor;

void main() {
#if defined(HEIGHT)
    oColor = vec4(1.0, vValue, 0.0, 1.0);
#elif defined(DEPTH)
    oColor = vec4(floor(vValue * 255.0) / 255.0, fract(vValue * 255.0), 0.0, 1.0);
#else
    oColor = uColor;
#endif
}
#endif
