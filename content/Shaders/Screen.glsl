// Passes over a whole picture. One of: BRIGHT, BLUR, OUTLINE; or the finishing pass, with ENHANCE, MOTION_BLUR and
// VEIL.
varying vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aPosition.xy * 0.5 + 0.5;
    gl_Position = vec4(aPosition.xy, 0.0, 1.0);
}
#else
uniform sampler2D uMainMap;
uniform sampler2D uLightMap;
uniform sampler2D uShadowMap;  // the veil's picture
uniform vec2 uStep;
uniform vec4 uColor;  // finishing: bloom strength, sharpening, vignette; bright pass: threshold
uniform mat4 uProjector;  // from this frame's clip space to the last one's
uniform vec4 uVeil;  // its tint, straight alpha

vec4 tap(vec2 offset) { return textureLod(uMainMap, vUv + offset, 0.0); }
float luma(vec3 color) { return dot(color, vec3(0.3, 0.59, 0.11)); }

#if defined(BRIGHT)
void main() {
    vec3 color = (tap(uStep).rgb + tap(-uStep).rgb) * 0.5;
    float peak = mix(luma(color), max(color.r, max(color.g, color.b)), 0.5);
    oColor = vec4(color * clamp((peak - uColor.x) / (1.02 - uColor.x), 0.0, 1.0), 1.0);
}
#elif defined(BLUR)
void main() {
    oColor = (tap(uStep * 0.7) + tap(uStep * -0.7)) * 0.31 + (tap(uStep * 2.5) + tap(uStep * -2.5)) * 0.19;
}
#elif defined(OUTLINE)
void main() {
    vec2 across = vec2(uStep.x, -uStep.y);
    vec4 around = max(max(tap(uStep), tap(-uStep)), max(tap(across), tap(-across)));
    oColor = around * (1.0 - 0.85 * tap(vec2(0.0)).a);
}
#else
// Three half-texel taps measure the slope of brightness. A steep one is an edge, which is smoothed along its length;
// a gentle one is surface grain, which is sharpened.
vec3 smoothAndSharpen(vec3 centre) {
    vec3 left = tap(uStep * vec2(-0.6, 0.35)).rgb;
    vec3 right = tap(uStep * vec2(0.6, 0.35)).rgb;
    vec3 top = tap(uStep * vec2(0.0, -0.7)).rgb;
    vec2 along = vec2(luma(top - (left + right) * 0.5), luma(right - left) * 0.875);
    float steepness = length(along);
    vec2 reach = along * (0.9 / (steepness + 0.001)) * uStep;
    vec3 smoothed = (tap(reach).rgb + tap(-reach).rgb) * 0.35 + (left + right + top) * 0.1;
    vec3 sharpened = centre + (centre - (left + right + top) / 3.0) * uColor.y;
    return mix(sharpened, smoothed, clamp(steepness * 22.0 - 0.6, 0.0, 1.0));
}

// Alpha is 0 on the held weapon, which turns with the view and so neither blurs nor smears onto the world.
vec3 blurAlongMotion(vec3 color, float weight) {
    vec4 before = uProjector * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec2 motion = clamp(before.xy / before.w * 0.5 + 0.5 - vUv, -0.04, 0.04) * weight;
    vec4 sum = vec4(color, 1.0);
    for (int i = 0; i < 4; ++i) {
        vec4 other = tap(motion * (float(i) * 0.2 - 0.3));
        sum += vec4(other.rgb, 1.0) * other.a * weight;
    }
    return sum.rgb / sum.a;
}

void main() {
    vec4 centre = tap(vec2(0.0));
    vec3 color = centre.rgb;
#ifdef ENHANCE
    color = smoothAndSharpen(color);
#endif
#ifdef MOTION_BLUR
    color = blurAlongMotion(color, centre.a);
#endif
#ifdef ENHANCE
    color += textureLod(uLightMap, vUv, 0.0).rgb * uColor.x * (1.0 - color * 0.6);
    vec2 fromMiddle = vUv - 0.5;
    color *= 1.0 - dot(fromMiddle, fromMiddle) * uColor.z;
#endif
#ifdef VEIL
    // A tinted picture over the whole screen, laid on here as it would have been blended over the frame.
    vec4 veil = uVeil * textureLod(uShadowMap, vUv, 0.0);
    color = mix(color, veil.rgb, veil.a);
#endif
    oColor = vec4(color, 1.0);
}
#endif
#endif
