// What every draw of one camera shares. The layout mirrors ViewBlock in engine/render/gl/ViewBlock.h.
layout(std140) uniform View {
    mat4 viewProjection;
    mat4 shadowProjection;
    vec4 eye;         // w: seconds
    vec4 toSun;       // w: wind strength
    vec4 sunLight;    // w: exposure
    vec4 fog;         // w: density
    vec4 zenith;      // w: cloud cover
    vec4 horizon;     // w: the alpha that solid surfaces write
    vec4 ground;      // w: the height that the shadow map counts from
    vec4 cloudColor;
};

// Colours are stored with a gamma of 2, which is close to sRGB and costs one multiplication.
vec3 toLinear(vec3 color) { return color * color; }
vec3 toDisplay(vec3 color) { return sqrt(color); }

vec3 toneMap(vec3 light) {
    vec3 x = light * (0.62 * sunLight.w);
    return min(x * (2.51 * x + 0.12) / (x * (2.43 * x + 0.62) + 0.2), 1.0);
}

// The share of a surface's own colour that comes through the haze.
float clearness(float depth) {
    float x = depth * fog.w;
    return 1.0 / (1.0 + x + 0.5 * x * x);
}

vec3 skyColor(vec3 direction) {
    float up = 1.0 - max(direction.y, 0.0);
    up *= up;
    return mix(mix(zenith.rgb, horizon.rgb, up * up), ground.rgb, clamp(-direction.y * 5.0, 0.0, 1.0));
}
