// The sky, its clouds and the sun's disc, on a triangle that covers the far plane.
#include View

varying vec3 vRay;

#ifdef VERTEX
uniform mat4 uModel;  // from clip space to a direction in the world

void main() {
    gl_Position = vec4(aPosition.xy, 1.0, 1.0);
    vRay = (uModel * gl_Position).xyz;
}
#else
uniform sampler2D uMainMap;

void main() {
    vec3 ray = normalize(vRay);
    float towardSun = max(dot(ray, toSun.xyz), 0.0);
    float glow = towardSun / (14.0 - 13.0 * towardSun);
    vec3 color = skyColor(ray) + sunLight.rgb * (glow * glow * 0.14 + clamp(towardSun * 4000.0 - 3997.0, 0.0, 1.0));

    // Red is the clouds' density; green is the same field a little way off, which shades their sides.
    vec2 place = ray.xz / (max(ray.y, 0.0) + 0.16) * 0.17 + eye.w * vec2(0.0016, 0.0007);
    vec2 density = texture(uMainMap, place).rg;
    float depth = density.r - mix(0.74, 0.26, zenith.w);
    float cover = smoothstep(0.0, 0.13, depth) * clamp(ray.y * 7.0 - 0.1, 0.0, 1.0);
    float shade = clamp(depth * 1.7 + (density.g - density.r) * 2.2, 0.0, 0.75);
    vec3 cloud = mix(cloudColor.rgb, (cloudColor.rgb + zenith.rgb) * 0.36, shade) + sunLight.rgb * glow * 0.08;
    color = mix(color, cloud, cover * 0.94);

    float haze = clamp(1.0 - abs(ray.y) * 9.0, 0.0, 1.0);
    oColor = vec4(toDisplay(min(mix(color, fog.rgb, haze * haze), 1.0)), 1.0);
}
#endif
