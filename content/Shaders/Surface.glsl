// Lit surfaces. Options: LIGHT_MAP, SHADOWS, GLOSS, POINT_LIGHTS, CUT_OUT, SWAY, DEPTH_MAP, BLENDED.
#include View

const float kBakedRange = 4.0;
const float kShadowHeights = 32.0;

varying vec2 vUv;
varying vec4 vColor;
varying float vFacing;
#ifdef LIGHT_MAP
varying vec2 vLightUv;
#else
varying vec3 vBaked;
#endif
#ifdef SHADOWS
varying vec3 vShadow;
#endif
#if defined(GLOSS) || defined(POINT_LIGHTS) || defined(DEPTH_MAP)
#define PER_PIXEL
varying vec3 vPosition;
varying vec3 vNormal;
#endif

#ifdef VERTEX
// The depth that solids lay down before they are lit must be met exactly when they are.
invariant gl_Position;
uniform mat4 uModel;
uniform vec4 uUvTransform;
uniform vec4 uColor;
uniform vec3 uProbe[6];
uniform float uSway;

vec3 probeLight(vec3 n) {
    vec3 positive = max(n, 0.0) * n;
    vec3 negative = n * n - positive;
    return positive.x * uProbe[0] + negative.x * uProbe[1] + positive.y * uProbe[2] + negative.y * uProbe[3] +
           positive.z * uProbe[4] + negative.z * uProbe[5];
}

void main() {
    vec4 position = uModel * vec4(aPosition, 1.0);
    vec3 normal = normalize(mat3(uModel) * aNormal);
    vColor = vec4(aColor.rgb * uColor.rgb, aColor.a);
#ifdef SWAY
    float phase = eye.w * 1.7 + dot(position.xyz, vec3(0.35, 0.2, 0.27));
    position.xyz += vec3(sin(phase), 0.4 * sin(phase * 2.3), cos(phase * 0.8)) * (uSway * aColor.a * toSun.w);
#endif
#ifdef BLENDED
    vColor.a *= uColor.a;
#endif
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vFacing = max(dot(normal, toSun.xyz), 0.0);
#ifdef LIGHT_MAP
    vLightUv = aLightUv;
#else
    vBaked = probeLight(normal);
#endif
#ifdef SHADOWS
    vShadow = vec3((shadowProjection * position).xy * 0.5 + 0.5, position.y - ground.w);
#endif
#ifdef PER_PIXEL
    vPosition = position.xyz;
    vNormal = normal;
#endif
    gl_Position = viewProjection * position;
}
#else
uniform sampler2D uMainMap;
uniform sampler2D uLightMap;
uniform sampler2D uShadowMap;
uniform float uSunVisibility;
uniform vec3 uEmission;
uniform float uCutoff;
uniform vec3 uSpecular;
uniform vec2 uFinish;  // glossiness, metallic
uniform vec4 uLightPlace[2];  // w: 1 / range squared
uniform vec3 uLightColor[2];
uniform mat4 uProjector;

#ifdef SHADOWS
// The map holds how much of a texel figures cover, and how high they reach there. A shadow lies below its caster and
// fades with the drop, so that it does not show through floors.
float figureShadow() {
    vec2 texel = textureLod(uShadowMap, vShadow.xy, 0.0).rg;
    float drop = texel.g / max(texel.r, 0.004) * kShadowHeights - vShadow.z;
    return texel.r * clamp(min(drop * 4.0 + 1.6, 3.2 - drop), 0.0, 1.0);
}
#endif

#ifdef DEPTH_MAP
float depthMapVisibility() {
    vec3 place = (uProjector * vec4(vPosition, 1.0)).xyz * 0.5 + 0.5;
    float nearest = dot(textureLod(uShadowMap, place.xy, 0.0).rg, vec2(1.0, 1.0 / 255.0));
    return step(place.z - 0.004, nearest);
}
#endif

#ifdef POINT_LIGHTS
vec3 pointLight(int index) {
    vec3 toLight = uLightPlace[index].xyz - vPosition;
    float distanceSquared = dot(toLight, toLight);
    float falloff = max(1.0 - distanceSquared * uLightPlace[index].w, 0.0);
    float facing = max(dot(vNormal, toLight) * inversesqrt(distanceSquared + 0.01) * 0.8 + 0.2, 0.0);
    return uLightColor[index] * (falloff * falloff * falloff * facing);
}
#endif

#ifdef GLOSS
vec3 sheen(vec3 albedo, vec3 baked, float sun, float gloss) {
    vec3 normal = normalize(vNormal);
    vec3 toEye = normalize(eye.xyz - vPosition);
    float sharpness = 4.0 + 120.0 * gloss * gloss * gloss;
    float alignment = max(dot(normal, normalize(toEye + toSun.xyz)), 0.0);
    float lobe = alignment / (sharpness - sharpness * alignment + alignment);
    float slant = 1.0 - max(dot(normal, toEye), 0.0);
    slant *= slant;
    vec3 surroundings = (skyColor(reflect(-toEye, normal)) + 0.25) * baked;
    vec3 tint = mix(uSpecular, albedo * 2.0 + uSpecular * 0.3, uFinish.y);
    return tint * gloss * (sunLight.rgb * (lobe * lobe * sun * 1.6) + surroundings * (0.35 + 2.0 * slant * slant));
}
#endif

void main() {
    vec4 texel = texture(uMainMap, vUv);
#ifdef CUT_OUT
    if (texel.a < uCutoff) discard;
#endif
    vec3 albedo = toLinear(texel.rgb * vColor.rgb);
#ifdef LIGHT_MAP
    vec4 stored = textureLod(uLightMap, vLightUv, 0.0);
    vec3 baked = toLinear(stored.rgb) * kBakedRange;
    float visibility = stored.a;
#else
    vec3 baked = vBaked;
    float visibility = uSunVisibility;
#endif
#ifdef SHADOWS
    float shadow = figureShadow();
    baked *= 1.0 - 0.45 * shadow * (1.0 - visibility);
    visibility *= 1.0 - shadow;
#endif
#ifdef DEPTH_MAP
    visibility *= depthMapVisibility();
#endif
    float sun = vFacing * visibility;
    vec3 light = baked + sunLight.rgb * sun + uEmission;
#ifdef POINT_LIGHTS
    light += pointLight(0) + pointLight(1);
#endif
    vec3 color = albedo * light;
#ifdef BLENDED
    float alpha = texel.a * vColor.a;
    float gloss = uFinish.x;
#else
    float alpha = horizon.w;
    float gloss = uFinish.x * vColor.a;
#endif
#ifdef GLOSS
    color += sheen(albedo, baked, sun, gloss);
#endif
    color = toDisplay(mix(fog.rgb, toneMap(color), clearness(1.0 / gl_FragCoord.w)));
#ifdef BLENDED
    color *= alpha;
#endif
    oColor = vec4(color, alpha);
}
#endif
