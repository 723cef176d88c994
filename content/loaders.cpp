/*
 * Reads scrambled content files, undoes the XOR passes and turns the bytes into device objects
 * kept in global tables. Read_Content fetches single-object files, while the skill archive has its
 * own keys and is unpacked entry by entry. Texture bytes go on to Make_Texture, which may finish
 * them later on a worker, so a slot's address must stay valid until the queue is drained. Meshes,
 * effects and the sky cube are built before their loader returns. Loaders clear or replace what a
 * slot held, and a failure is mostly seen as a null slot.
 */
#include "content/content.h"
#include "content/texture_queue.h"

#include "host/dialog.h"
#include "host/file.h"
#include "host/image.h"
#include "host/x_file.h"
#include "shell/debug_log.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <span>
#include <string>

Mesh_Slot Mesh_Table[100];
Texture_Slot Tex_Table[100];
Texture_Slot Portrait_Table[45];
// Load_Skill_Images fills only entries 0 to 22.
Texture_Slot Skill_Tex_Table[45];
Texture_Slot Toon_Tex[3];
Texture_Slot Sky_Cube;
std::unique_ptr<host::effect> Effect_Table[10];
// Counts only for textures that are not render targets, and only while Tex_32bit is not 1.
std::int32_t Dither_Load_Flag;

// The second whole-file buffer: one embedded skill image at a time.
static std::uint8_t Skill_Image_Buffer[File_Buffer_Size];

namespace {

constexpr std::uint32_t Color_Key = 0xFF00FF00;       // opaque pure green becomes transparent black
constexpr std::uint32_t Mesh_Fvf = 0x112;             // XYZ | NORMAL | TEX1

// Every message comes after those of the texture loads queued before it.
void Box(const std::string& text)
{
    Settle_Load_Reports();
    Ok_Box(text.c_str());
}

std::string Filled(const char* format, const std::string& value)
{
    // A longer message is cut to 599 bytes and the terminator.
    char text[600];
    std::snprintf(text, sizeof text, format, value.c_str());
    return text;
}

// Built anew for each file because Content_Scramble_Byte is a variable set at start-up. With its
// start-up value 0x3C the five passes amount to one XOR with 0x5A, so a stored 0x5A reads back as
// 0.
Scramble_Keys Content_File_Keys()
{
    return {{Content_Scramble_Byte, Content_Fixed_Bytes[0], Content_Fixed_Bytes[1], Content_Fixed_Bytes[2],
             Content_Fixed_Bytes[3]}};
}

// Opens, reads and unscrambles one content file. False when it cannot be opened or does not fit
// File_Buffer; `size_check` adds the 1,000,000-byte warning of the texture reader.
bool Read_Content(const std::string& stored_path, bool size_check, std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = host::open_file(stored_path, "rb");
    if (!file) return false;
    const std::int32_t n = Read_Whole_File(file, false);
    // Only a warning: a file of 1,200,000 bytes that fits the buffer is still loaded. A negative
    // n, meaning it did not fit, warns here and fails below.
    if (size_check && (n < 0 || n >= 1000000)) {
        // Box settles the queue too, but only after the log line; settling here keeps that line
        // behind earlier reports as well.
        Settle_Load_Reports();
        Debug_Print("MB_OVER\n");
        Box("1000000オーバー");
    }
    host::close_file(file);
    if (n < 0) return false;
    // The buffer is reused by the next file, while a queued texture still needs these bytes, so
    // they move to a vector of their own.
    bytes = Working_Copy(n, Content_File_Keys());
    return true;
}

std::span<const std::uint8_t> Span_Of(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.data(), bytes.size()};
}

// `may_queue`: the caller does not need the result, so the texture may be made later (start-up).
bool Load_Texture_Common(const std::string& stored_path, Texture_Slot* slot, std::int32_t size,
                         host::gfx::format format, bool render_target, bool may_queue)
{
    // Cleared before anything can fail, so a failed load leaves a null slot and not the previous
    // texture.
    slot->reset();
    std::vector<std::uint8_t> bytes;
    if (!Dx_Device.Device || !Read_Content(stored_path, !render_target, bytes)) return false;
    host::texture_options options;
    options.width = options.height = size > 0 ? size : 0;
    options.format = format;
    options.color_key = Color_Key;
    if (render_target) {
        options.levels = 1;
        options.usage = host::gfx::usage::render_target;
    } else {
        options.dither = Tex_32bit != 1 && Dither_Load_Flag != 0;
    }
    // With may_queue and a running pool, true means only that the work was accepted; the slot can
    // still be null.
    return Make_Texture(slot, std::move(bytes), options, "", may_queue);
}

} // namespace

// Queued loads write through raw pointers into Textures, so those of this slot must be finished
// before it is released. Zeroing the count makes the drawers skip the slot, and the null pointers
// make a second release harmless.
void Release_Mesh(Mesh_Slot* slot)
{
    delete[] slot->Textures;
    delete[] slot->Materials;
    slot->Mesh.reset();
    slot->Textures = nullptr;
    slot->Materials = nullptr;
    slot->Material_Count = 0;
}

bool Load_Texture_Dat(const std::string& stored_path, Texture_Slot* slot, std::int32_t size, host::gfx::format format)
{
    // Not queued, so the result tells whether the slot now holds a texture.
    return Load_Texture_Common(stored_path, slot, size, format, false, false);
}

bool Load_Texture_Dat_Rt(const std::string& stored_path, Texture_Slot* slot, std::int32_t size,
                         host::gfx::format format)
{
    return Load_Texture_Common(stored_path, slot, size, format, true, false);
}

// Load_Texture_Dat and Load_Texture_Dat_Rt, whose results these two never give back.
bool Load_Texture(const char* source_name, Texture_Slot* slot, std::int32_t size, host::gfx::format format)
{
    Load_Texture_Common(Stored_Name(source_name, ".dat"), slot, size,
                        Tex_32bit == 1 ? host::gfx::format::a8r8g8b8 : format, false, true);
    // Given even after a failure; a caller that must know tests the slot once the queue has been
    // drained.
    return true;
}

bool Load_Texture_Rt(const char* source_name, Texture_Slot* slot, std::int32_t size, host::gfx::format format)
{
    Load_Texture_Common(Stored_Name(source_name, ".dat"), slot, size,
                        Tex_32bit == 1 ? host::gfx::format::a8r8g8b8 : format, true, true);
    return true;
}

std::int32_t Load_Mesh(const char* source_name, std::int32_t slot)
{
    Load_Mesh_Dat(Stored_Name(source_name, ".hxf"), slot);
    return 1;
}

std::int32_t Load_Mesh_Dat(const std::string& stored_path, std::int32_t slot_no)
{
    if (slot_no < 0 || slot_no >= 100) return 0;
    Mesh_Slot& slot = Mesh_Table[slot_no];
    // Released before the file is read: after a failed load the slot is empty and draws nothing.
    Release_Mesh(&slot);
    std::vector<std::uint8_t> bytes;
    if (!Dx_Device.Device || !Read_Content(stored_path, false, bytes)) return 0;
    std::optional<host::x_mesh> x = host::parse_x(Span_Of(bytes));
    std::unique_ptr<host::mesh> mesh = x ? host::mesh::create(*Dx_Device.Device, x->mesh) : nullptr;
    if (!mesh) {
        Box(Filled("メッシュ読み込み失敗:%s", stored_path));
        return 0;
    }
    mesh->sort_by_attribute();
    const std::uint32_t n = static_cast<std::uint32_t>(x->materials.size());
    // Sized once and not moved afterwards, because the queue keeps the addresses of its elements.
    slot.Textures = new Texture_Slot[n];
    slot.Materials = new host::gfx::material[n];
    slot.Material_Count = n;
    const std::int32_t size = Small_Mesh_Tex == 1 ? 128 : 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        slot.Materials[i] = x->materials[i].material;
        // A material without a texture name, or with one Safe_Relative rejects, keeps a null
        // texture.
        const std::string& name = x->materials[i].texture_file;
        // Load_Texture_Dat, whose result is not needed here.
        if (!name.empty() && Safe_Relative(name))
            Load_Texture_Common(Stored_Name(name, ".dat"), &slot.Textures[i], size, host::gfx::format::a4r4g4b4,
                                false, true);
    }
    // The drawers set this vertex format for every slot, so other layouts are converted: 0x002
    // position, 0x010 normal and 0x100 one texture coordinate pair make 0x112. Normals are
    // computed because the source layout may have had none. If the clone fails, Mesh stays null
    // and Draw_Subset skips it.
    if (mesh->fvf() != Mesh_Fvf) {
        mesh = mesh->clone(Mesh_Fvf);
        if (mesh) mesh->compute_normals();
    }
    slot.Mesh = std::move(mesh);
    return 1;
}

void Load_Effect(const char* source_name, std::int32_t slot)
{
    std::vector<std::uint8_t> bytes;
    // A bad slot number or unreadable file returns silently and keeps the effect already there; a
    // failed creation below replaces it with null.
    if (slot < 0 || slot >= 10 || !Dx_Device.Device || !Read_Content(Stored_Name(source_name, ".dat"), false, bytes))
        return;
    host::effect_error error;
    Effect_Table[slot] = host::effect::create(
        *Dx_Device.Device, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error);
    if (!Effect_Table[slot]) Box(source_name);
}

std::int32_t Load_Sky_Cube(const char* source_name)
{
    std::vector<std::uint8_t> bytes;
    // Read before the old cube is dropped, so an unreadable file leaves the previous sky in place.
    if (!Read_Content(Stored_Name(source_name, ".dat"), false, bytes)) {
        Box(Filled("テクスチャCS読み込み失敗:%s", source_name));
        return 0;
    }
    Sky_Cube.reset();
    if (Dx_Device.Device) Sky_Cube = Dx_Device.Device->create_cube_texture(256, 1, host::gfx::format::x8r8g8b8);
    if (!Sky_Cube) return 0;
    // Every face gets the same image: it is decoded once.
    using host::gfx::cube_face;
    static constexpr cube_face Faces[6] = {cube_face::positive_x, cube_face::negative_x, cube_face::positive_y,
                                           cube_face::negative_y, cube_face::positive_z, cube_face::negative_z};
    host::load_texture_level(*Sky_Cube, 0, Faces, Span_Of(bytes), host::image_filter::point);
    return 1;
}

// The unscrambled archive holds 23 entries, each a decimal length, one separator byte, that many
// image bytes and one more separator. For "5", newline, five bytes, newline, fscanf takes the 5,
// fgetc the newline, fread the five bytes and fgetc the last newline. False is returned only when
// the file cannot be opened.
bool Load_Skill_Images(const char* path)
{
    std::FILE* file = host::open_file(path, "rb");
    if (!file) {
        Box("Skill止まりました");
        return false;
    }
    const std::int32_t n = Read_Whole_File(file, false);
    if (n < 0) Box("B_Over");
    if (host::close_file(file) != 0) Box("Skill:止まりました");
    // An archive larger than File_Buffer is refused whole: every entry stays null.
    if (n < 0) return true;
    std::FILE* stream = Decoded_Stream(Working_Copy(n, Skill_Keys));
    if (!stream) {
        Box("Skill止まりました");
        return true;
    }
    // All are cleared before the loop, since a bad length ends it early and the remaining entries
    // must then be null.
    for (int e = 0; e < 23; ++e) Skill_Tex_Table[e].reset();
    for (int e = 0; e < 23; ++e) {
        long length = 0;
        char text[32];
        std::snprintf(text, sizeof text, "スキル読み込み失敗:%d", e);
        // A length that cannot be read or does not fit the image buffer leaves the rest unreadable.
        if (std::fscanf(stream, "%ld", &length) != 1 || length < 0 || length >= File_Buffer_Size) {
            Box(text);
            break;
        }
        // Takes exactly one byte; skipping whitespace in general could eat the start of the image
        // data.
        std::fgetc(stream);
        // A truncated archive gives fewer bytes than announced; only those read are passed on.
        const std::size_t got = std::fread(Skill_Image_Buffer, 1, static_cast<std::size_t>(length), stream);
        std::fgetc(stream);
        host::texture_options options;
        options.format = host::gfx::format::a4r4g4b4;
        options.color_key = Color_Key;
        // Make_Texture dereferences the device, so it must not be called without one.
        if (Dx_Device.Device)
            Make_Texture(&Skill_Tex_Table[e], std::vector<std::uint8_t>(Skill_Image_Buffer, Skill_Image_Buffer + got),
                         options, text, true);
        else
            Box(text);
    }
    if (host::close_file(stream) != 0) {
        Settle_Load_Reports();
        Debug_Print("Sk_FC\n");
        Box("Err_fcloase_Tmp_Sk");
    }
    host::remove_temp_files();
    return true;
}
