// Passes over a whole picture. One of: BLOOM, OUTLINE; or the finishing pass, with ENHANCE (and ALIGNED where the
// picture is the frame's size), MOTION_BLUR (and STILL while the view has not turned since the last frame) and VEIL.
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
uniform vec4 uColor;  // finishing: bloom strength, sharpening, vignette; bloom: threshold, and 1 in w to blur
uniform mat4 uProjector;  // from this frame's clip space to the last one's
uniform vec4 uVeil;  // its tint, straight alpha

vec4 tap(vec2 offset) { return textureLod(uMainMap, vUv + offset, 0.0); }
float luma(vec3 color) { return dot(color, vec3(0.3, 0.59, 0.11)); }

#if defined(BLOOM)
// What is bright in the picture, blurred along the rows; or that blurred along the columns. One program for both: the
// renderer keeps about a megabyte for each program, and at the bloom's size working out both sides costs little.

// What is bright at a texel of the bloom, from two taps of the picture a quarter of a texel from its centre.
vec3 brightAt(vec2 uv) {
    vec3 color = (textureLod(uMainMap, uv + uStep, 0.0).rgb + textureLod(uMainMap, uv - uStep, 0.0).rgb) * 0.5;
    float peak = mix(luma(color), max(color.r, max(color.g, color.b)), 0.5);
    return color * clamp((peak - uColor.x) / (1.02 - uColor.x), 0.0, 1.0);
}

// The blur's taps lie 0.7 and 2.5 texels either side, each between two texels: the seven texels around this one are
// worked out and weighed as the taps would weigh them, the edge texels standing for those beyond.
vec3 brightAlongTheRow() {
    float columns = floor(0.25 / uStep.x + 0.5);
    float column = floor(vUv.x * columns);
    vec3 around[7];
    for (int k = 0; k < 7; ++k) {
        around[k] = brightAt(vec2((clamp(column + float(k - 3), 0.0, columns - 1.0) + 0.5) / columns, vUv.y));
    }
    return (around[3] * 0.6 + (around[2] + around[4]) * 0.7) * 0.31 +
           (around[0] + around[1] + around[5] + around[6]) * (0.5 * 0.19);
}

void main() {
    vec4 blurred = (tap(uStep * 0.7) + tap(uStep * -0.7)) * 0.31 + (tap(uStep * 2.5) + tap(uStep * -2.5)) * 0.19;
    oColor = uColor.w > 0.5 ? blurred : vec4(brightAlongTheRow(), 1.0);
}
#elif defined(OUTLINE)
void main() {
    vec2 across = vec2(uStep.x, -uStep.y);
    vec4 around = max(max(tap(uStep), tap(-uStep)), max(tap(across), tap(-across)));
    oColor = around * (1.0 - 0.85 * tap(vec2(0.0)).a);
}
#else
// Three taps near the pixel measure the slope of brightness. A steep one is an edge, which is smoothed along its
// length; a gentle one is surface grain, which is sharpened.
vec2 slopeAt(vec3 left, vec3 right, vec3 top) {
    return vec2(luma(top - (left + right) * 0.5), luma(right - left) * 0.875);
}

// Along the edge, at most 0.9 texels long.
vec2 reachOf(vec2 slope, float steepness) { return slope * (0.9 / (steepness + 0.001)); }

vec3 smoothAndSharpen(vec3 centre) {
    vec3 left, right, top, bothAlong;
    float steepness;
#ifdef ALIGNED
    {
        // The picture's texels lie under the pixels, and every tap lies within a texel of the pixel's own: each is a
        // blend of the 3 × 3 texels around it, which are read once and blended here.
        ivec2 size = textureSize(uMainMap, 0);
        ivec2 at = ivec2(vUv * vec2(size));
        ivec2 low = max(at - 1, ivec2(0)), high = min(at + 1, size - 1);
        vec3 below[3], level[3], above[3];
        below[0] = texelFetch(uMainMap, low, 0).rgb;
        below[1] = texelFetch(uMainMap, ivec2(at.x, low.y), 0).rgb;
        below[2] = texelFetch(uMainMap, ivec2(high.x, low.y), 0).rgb;
        level[0] = texelFetch(uMainMap, ivec2(low.x, at.y), 0).rgb;
        level[1] = centre;
        level[2] = texelFetch(uMainMap, ivec2(high.x, at.y), 0).rgb;
        above[0] = texelFetch(uMainMap, ivec2(low.x, high.y), 0).rgb;
        above[1] = texelFetch(uMainMap, ivec2(at.x, high.y), 0).rgb;
        above[2] = texelFetch(uMainMap, high, 0).rgb;
        // At (-0.6, 0.35), (0.6, 0.35) and (0, -0.7) texels.
        left = mix(mix(level[1], level[0], 0.6), mix(above[1], above[0], 0.6), 0.35);
        right = mix(mix(level[1], level[2], 0.6), mix(above[1], above[2], 0.6), 0.35);
        top = mix(level[1], below[1], 0.7);
        vec2 slope = slopeAt(left, right, top);
        steepness = length(slope);
        vec2 reach = reachOf(slope, steepness);
        // Only the sum of the taps at reach and -reach is wanted: each texel's weight in it is the sum of its weights in
        // the two, which makes opposite texels weigh the same.
        vec2 far = abs(reach), near = 1.0 - far;
        float corners = reach.x * reach.y;
        bothAlong = level[1] * (2.0 * near.x * near.y) + (level[0] + level[2]) * (far.x * near.y) +
                    (below[1] + above[1]) * (near.x * far.y) + (below[0] + above[2]) * max(corners, 0.0) +
                    (below[2] + above[0]) * max(-corners, 0.0);
    }
#else
    {
        left = tap(uStep * vec2(-0.6, 0.35)).rgb;
        right = tap(uStep * vec2(0.6, 0.35)).rgb;
        top = tap(uStep * vec2(0.0, -0.7)).rgb;
        vec2 slope = slopeAt(left, right, top);
        steepness = length(slope);
        vec2 reach = reachOf(slope, steepness);
        bothAlong = tap(reach * uStep).rgb + tap(-reach * uStep).rgb;
    }
#endif
    vec3 smoothed = bothAlong * 0.35 + (left + right + top) * 0.1;
    vec3 sharpened = centre + (centre - (left + right + top) / 3.0) * uColor.y;
    return mix(sharpened, smoothed, clamp(steepness * 22.0 - 0.6, 0.0, 1.0));
}

// Alpha is 0 on the held weapon, which turns with the view and so neither blurs nor smears onto the world.
vec3 blurAlongMotion(vec3 color, vec4 centre) {
    float weight = centre.a;
#ifdef STILL
    // Every tap would read the pixel itself, unsmoothed and unsharpened: the same sum without the reads.
    vec4 sum = vec4(color, 1.0) + vec4(centre.rgb, 1.0) * (4.0 * weight * weight);
#else
    vec4 before = uProjector * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec2 motion = clamp(before.xy / before.w * 0.5 + 0.5 - vUv, -0.04, 0.04) * weight;
    vec4 sum = vec4(color, 1.0);
    for (int i = 0; i < 4; ++i) {
        vec4 other = tap(motion * (float(i) * 0.2 - 0.3));
        sum += vec4(other.rgb, 1.0) * other.a * weight;
    }
#endif
    return sum.rgb / sum.a;
}

void main() {
#ifdef ALIGNED
    vec4 centre = texelFetch(uMainMap, ivec2(vUv * vec2(textureSize(uMainMap, 0))), 0);
#else
    vec4 centre = tap(vec2(0.0));
#endif
    vec3 color = centre.rgb;
#ifdef ENHANCE
    color = smoothAndSharpen(color);
#endif
#ifdef MOTION_BLUR
    color = blurAlongMotion(color, centre);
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
