// The five effect files of the character and stage passes, in the host's effect format: indexed
// skinning of the 0x811A vertex (two blend weights, four packed bone numbers) with up to 50 bone
// matrices given as bone x view, cel shading from the toon ramps, outlines as an inverted hull pushed
// out along the normals by "Edge_Add" (the outline's part kept about a pixel wide however far the
// figure stands), stencil shadow volumes, and the darkened stage.
//
// Faces run counter-clockwise seen from their front, so culling clockwise keeps the fronts and
// culling counter-clockwise keeps the backs, which the outline pass draws.
#include "tools/packgen/packgen.h"

#include "content/content.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace packgen {
namespace {

// The skinning parameters and helpers every character effect shares.
const char* const Skin_Params = R"(param mat4 mWorldMatrixArray[50]
param mat4 mViewProj
param int CurNumBones = 2
param float Edge_Add
param int Slopes_Value
param float Tex1_UV_Y
param vec4 lightDiffuse = 1 1 1 1
)";

const char* const Skin_Common = R"(common
// Skinned into view space: the first bones take the stored weights, the last one in use the rest.
void skin(vec3 p, vec3 n, vec4 weights, vec4 bones, out vec4 position, out vec3 normal)
{
    int count = clamp(CurNumBones, 1, 3);
    float last = 1.0;
    position = vec4(0.0);
    normal = vec3(0.0);
    for (int i = 0; i < count; ++i) {
        float w = i == count - 1 ? last : (i == 0 ? weights.x : weights.y);
        last -= w;
        mat4 m = mWorldMatrixArray[clamp(int(bones[i] + 0.5), 0, 49)];
        position += w * (m * vec4(p, 1.0));
        normal += w * (m * vec4(n, 0.0)).xyz;
    }
}
vec3 unit(vec3 v)
{
    float l = length(v);
    return l > 0.0 ? v / l : vec3(0.0);
}
end
)";

// The body as the toon and anime passes draw it, pushed out by Edge_Add.
const char* const Body_Vertex = R"(vertex body_vs
in vec3 in_position;
in vec4 in_blend_weights;
in vec4 in_blend_indices;
in vec3 in_normal;
in vec2 in_texcoord0;
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_view;
void main()
{
    vec4 position;
    vec3 normal;
    skin(in_position, in_normal, in_blend_weights, in_blend_indices, position, normal);
    normal = unit(normal);
    // The outline's share of Edge_Add (up to 0.81) widens with depth beyond 400 units, so that it stays
    // about a pixel wide at fight distance; what the BURST aura adds on top keeps its world size.
    float outline = min(Edge_Add, 0.81);
    float push = outline * max(1.0, -position.z / 400.0) + max(Edge_Add - 0.81, 0.0);
    position.xyz += normal * push;
    v_uv = in_texcoord0;
    v_normal = normal;
    v_view = position.xyz;
    gl_Position = mViewProj * position;
}
end
)";

// The fragment stage's view of the body vertex, up to the opening of its main.
const char* const Body_Fragment_In = R"(in vec2 v_uv;
in vec3 v_normal;
in vec3 v_view;
void main()
{
)";

// One pass drawing the body with the named fragment shader.
std::string Body_Technique(const char* technique, const char* fragment)
{
    return std::string("\ntechnique ") + technique + "\n  pass P0\n    vertex body_vs\n    fragment " + fragment +
           "\n    SlopeScaleDepthBias = <Slopes_Value>\n  end\nend\n";
}

// Toon body: the material colour and texture, shaded by the ramp of stage 1 (u: the light, dark at
// the left; v: Tex1_UV_Y); "Kami_Pika" adds a hard highlight to hair; "Dat" brightens the planar
// shadow's body.
std::string Toon_Effect(bool highlight)
{
    std::string s = Skin_Params;
    s += R"(param vec4 MaterialDiffuse = 1 1 1 1
param vec4 MaterialAmbient = 1 1 1 1
param vec4 lhtDir = 1 1 1 0
param int Kami_Pika
param float Dat
stage 0 texture Base_Tex
stage 1 texture Ramp_Tex
)";
    s += Skin_Common;
    s += Body_Vertex;
    s += "fragment toon_fs\n";
    s += Body_Fragment_In;
    s += R"(    vec4 colour = MaterialDiffuse;
    vec4 base = texture(Base_Tex, v_uv);
    if (Base_Tex_op == 4) colour *= base;
    else if (Base_Tex_op == 2) colour = base;
    vec3 n = unit(v_normal);
    vec3 l = unit(lhtDir.xyz);
    float lit = clamp(dot(n, l) * 0.5 + 0.5, 0.0, 1.0);
    vec3 ramp = texture(Ramp_Tex, vec2(lit, Tex1_UV_Y)).rgb * lightDiffuse.rgb;
    if (Ramp_Tex_op == 4) colour.rgb *= ramp;
    else if (Ramp_Tex_op == 7) colour.rgb += ramp;
)";
    if (highlight)
        s += R"(    if (Kami_Pika == 1) {
        vec3 h = unit(l + unit(-v_view));
        colour.rgb += vec3(0.3) * step(0.93, dot(n, h));
    }
)";
    s += R"(    colour.rgb = clamp(colour.rgb + vec3(Dat), 0.0, 1.0);
    fx_colour = colour;
}
end
)";
    s += Body_Technique("Toon", "toon_fs");
    return s;
}

// Anime shading: a flat ambient colour with a soft diffuse term, and stage 1 added as a reflection
// where the pass asks for it.
std::string Anime_Effect()
{
    std::string s = Skin_Params;
    s += R"(param vec4 MaterialDiffuse = 1 1 1 1
param vec4 MaterialAmbient
param vec4 lhtDir = 1 1 1 0
param float Dif_Alp = 1
stage 0 texture Base_Tex
stage 1 texture Env_Tex
)";
    s += Skin_Common;
    s += Body_Vertex;
    s += "fragment anime_fs\n";
    s += Body_Fragment_In;
    s += R"(    vec3 n = unit(v_normal);
    float lit = max(dot(n, unit(lhtDir.xyz)), 0.0);
    vec4 colour = vec4(MaterialAmbient.rgb + MaterialDiffuse.rgb * lightDiffuse.rgb * lit, MaterialDiffuse.a * Dif_Alp);
    vec4 base = texture(Base_Tex, v_uv);
    if (Base_Tex_op == 2) colour = base;
    else if (Base_Tex_op != 3) colour *= base;
    if (Env_Tex_op == 7) {
        vec3 r = reflect(unit(v_view), n);
        colour.rgb += texture(Env_Tex, r.xy * 0.5 + 0.5).rgb;
    }
    fx_colour = clamp(colour, 0.0, 1.0);
}
end
)";
    s += Body_Technique("Anime", "anime_fs");
    return s;
}

// A pass drawing the shadow volumes into the stencil only: culling, two-sided stencil and the
// operation on passing faces are what the techniques change.
std::string Volume_Pass(const char* pass, const char* cull, const char* two_sided, const char* stencil_pass)
{
    return std::string("  pass ") + pass + "\n    vertex volume_vs\n    fragment volume_fs\n    CullMode = " + cull +
           R"(
    ZWriteEnable = False
    ZFunc = Less
    ColorWriteEnable = 0
    AlphaBlendEnable = False
    AlphaTestEnable = False
    StencilEnable = True
    TwoSidedStencilMode = )" + two_sided + R"(
    StencilFunc = Always
    StencilRef = 0
    StencilMask = 0xFFFFFFFF
    StencilWriteMask = 0xFFFFFFFF
    StencilFail = Keep
    StencilZFail = Keep
    StencilPass = )" + stencil_pass + "\n";
}

// The stencil-shadow effect: the volumes ("Shadow" with two-sided stencil in one pass,
// "RenderShadowVolume" in two), counting front faces up and back faces down where they lie in front
// of the scene; and "Nomal_Draw", which draws the body again, darker, where a volume covers it.
std::string Shadow_Skinned_Effect()
{
    std::string s = Skin_Params;
    s += R"(param vec4 g_vMatColor = 1 1 1 1
param texture g_txScene linear wrap
param texture Toon_txScene linear clamp
param vec4 g_vLightView
param vec4 g_vLightColor = 1 1 1 1
param float L_V = 1
param vec4 g_vShadowColor = 0 1 0 1
param mat4 g_mWorldViewProjection
param mat4 g_mWorldView
param float g_fFarClip = 19999
)";
    s += Skin_Common;
    s += Body_Vertex;
    s += "fragment shaded_fs\n";
    s += Body_Fragment_In;
    s += R"(    vec3 n = unit(v_normal);
    float lit = clamp(dot(n, unit(g_vLightView.xyz - v_view)) * 0.5 + 0.5, 0.0, 1.0);
    vec4 colour = texture(g_txScene, v_uv) * g_vMatColor;
    colour.rgb *= texture(Toon_txScene, vec2(lit, Tex1_UV_Y)).rgb * g_vLightColor.rgb * lightDiffuse.rgb * L_V;
    fx_colour = clamp(colour, 0.0, 1.0);
}
end

fragment nothing_fs
void main()
{
    discard;
}
end

// Vertices facing away from the light go out to the far clip distance; the others sit a little
// inside the body, so the lit side does not shadow itself: half a unit, more with depth beyond 400
// units, where the depth buffer's steps grow.
vertex volume_vs
in vec3 in_position;
in vec4 in_blend_weights;
in vec4 in_blend_indices;
in vec3 in_normal;
void main()
{
    vec4 position;
    vec3 normal;
    skin(in_position, in_normal, in_blend_weights, in_blend_indices, position, normal);
    vec3 to_light = unit(g_vLightView.xyz - position.xyz);
    if (dot(normal, to_light) < 0.0) position.xyz -= to_light * g_fFarClip;
    else position.xyz -= to_light * (0.5 * max(1.0, -position.z / 400.0));
    gl_Position = mViewProj * position;
}
end

fragment volume_fs
void main()
{
    fx_colour = g_vShadowColor;
}
end

technique Nomal_Draw
  pass Shade
    vertex body_vs
    fragment shaded_fs
    ZFunc = LessEqual
    ZWriteEnable = False
    DepthBias = -0.00002
    SlopeScaleDepthBias = <Slopes_Value>
    StencilEnable = True
    StencilFunc = NotEqual
    StencilRef = 0
    StencilMask = 0xFFFFFFFF
    StencilWriteMask = 0
  end
  // Draws nothing: puts the stencil and depth states back for the passes that follow.
  pass Reset
    vertex body_vs
    fragment nothing_fs
    StencilEnable = False
    StencilFunc = Always
    StencilWriteMask = 0xFFFFFFFF
    ZWriteEnable = True
    DepthBias = 0
  end
end

technique Shadow
)";
    s += Volume_Pass("Volume", "None", "True", "Decr");
    s += R"(    CCW_StencilFunc = Always
    CCW_StencilFail = Keep
    CCW_StencilZFail = Keep
    CCW_StencilPass = Incr
  end
end

technique RenderShadowVolume
)";
    s += Volume_Pass("Front", "CW", "False", "Incr");
    s += R"(  end
  pass Back
    vertex volume_vs
    fragment volume_fs
    CullMode = CCW
    StencilPass = Decr
  end
end
)";
    return s;
}

// The stage drawn again through "RenderScene1x": ambient only, where a shadow volume left a count.
const char* const Shadow_Nv_Effect = R"(param mat4 g_mWorldViewProjection
param mat4 g_mWorldView
param vec4 g_vAmbient = 0.9 0.9 0.9 1
param vec4 g_vMatColor = 1 1 1 1
param vec4 g_vLightView
param vec4 g_vLightColor = 1 1 1 1
param vec4 MaterialAmbient
param texture g_txScene linear wrap

vertex scene_vs
in vec3 in_position;
in vec2 in_texcoord0;
out vec2 v_uv;
void main()
{
    v_uv = in_texcoord0;
    gl_Position = g_mWorldViewProjection * vec4(in_position, 1.0);
}
end

fragment shadowed_fs
in vec2 v_uv;
void main()
{
    vec4 base = texture(g_txScene, v_uv);
    fx_colour = vec4(clamp(base.rgb * g_vMatColor.rgb * g_vAmbient.rgb, 0.0, 1.0), base.a * g_vMatColor.a);
}
end

technique RenderScene1x
  pass Shadowed
    vertex scene_vs
    fragment shadowed_fs
    ZFunc = LessEqual
    ZWriteEnable = False
    DepthBias = -0.00002
    StencilEnable = True
    StencilFunc = NotEqual
    StencilRef = 0
    StencilMask = 0xFFFFFFFF
    StencilWriteMask = 0
  end
end
)";

void write_effect(const char* source_name, std::string text)
{
    std::string path = Stored_Name(source_name, ".dat");
    std::replace(path.begin(), path.end(), '\\', '/');
    Xor_Passes(reinterpret_cast<std::uint8_t*>(text.data()), std::int32_t(text.size()), Content_Keys);
    if (!write_file(path, text)) std::exit(1);
}

} // namespace

void write_effects()
{
    write_effect("Utility\\Toon_SkinnedMesh.fx", Toon_Effect(true));
    write_effect("Utility\\Anime_Effect.fx", Anime_Effect());
    write_effect("Utility\\N3_Toon_SkinnedMesh.fx", Toon_Effect(false));
    write_effect("Utility\\Shadow_SkinnedMesh.fx", Shadow_Skinned_Effect());
    write_effect("Utility\\Shadow_NV.fx", Shadow_Nv_Effect);
}

} // namespace packgen
