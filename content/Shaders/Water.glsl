// Rippled water that mirrors the sky or, with REFLECTION, a picture of the scene taken from below the surface.
#include View

varying vec3 vPosition;
varying float vOpacity;
varying vec3 vScreen;

#ifdef VERTEX
uniform mat4 uModel;

void main() {
    vec4 position = uModel * vec4(aPosition, 1.0);
    vPosition = position.xyz;
    vOpacity = aColor.a;
    gl_Position = viewProjection * position;
    vScreen = gl_Position.xyw;
}
#else
uniform sampler2D uMainMap;
uniform sampler2D uLightMap;
uniform vec4 uColor;
uniform vec4 uUvTransform;

void main() {
    vec2 place = vPosition.xz * uUvTransform.xy;
    vec2 slope = texture(uMainMap, place + eye.w * vec2(0.02, 0.013)).rg +
                 texture(uMainMap, place.yx * 0.37 - eye.w * vec2(0.011, 0.008)).rg - 1.0;
    vec3 normal = normalize(vec3(slope.x * 0.45, 1.0, slope.y * 0.45));
    vec3 ray = normalize(vPosition - eye.xyz);
    vec3 mirrored = reflect(ray, normal);
#ifdef REFLECTION
    vec3 reflection = toLinear(textureLod(uLightMap, vScreen.xy / vScreen.z * 0.5 + 0.5 + slope * 0.05, 0.0).rgb);
#else
    vec3 reflection = skyColor(vec3(mirrored.x, abs(mirrored.y), mirrored.z));
#endif
    float slant = 1.0 - abs(dot(ray, normal));
    slant *= slant;
    float mirroring = 0.06 + 0.7 * slant * slant;
    float glint = clamp(dot(mirrored, toSun.xyz) * 90.0 - 89.0, 0.0, 1.0);
    vec3 color = mix(toLinear(uColor.rgb) * (1.0 + slope.x * 0.5), reflection, mirroring) + sunLight.rgb * glint * glint * 0.4;
    float alpha = vOpacity * min(uColor.a + mirroring, 1.0);
    oColor = vec4(toDisplay(mix(fog.rgb, min(color, 1.0), clearness(vScreen.z))) * alpha, alpha);
}
#endif
