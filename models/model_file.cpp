/*
 * Loads a character's model and its weld data from encoded files into the record of one of two
 * rows, frees that record, and writes edited materials back out. Mbd_Load makes up to three
 * attempts; each clears the record, reads and decodes the file, and lets Parse_Mbd fill it from
 * the decoded text. The record must already stand in Model_Table, and the motion's bone count must
 * be known, since it sets how many pivots are read. Msd_Load comes after a successful Mbd_Load,
 * because it reads one weld id per vertex.
 */
#include "models/models.h"
#include "models/models_internal.h"

#include "content/content.h"
#include "host/file.h"
#include "host/image.h"
#include "record/player.h"
#include "shell/debug_log.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/settings.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

// Frees everything the record holds and zeroes it, so a failed read leaves nothing behind.
void Clear_Model(Char_Model* model)
{
    // The arrays are freed before the assignment below overwrites their pointers. delete[] accepts
    // null, so a half-filled record can be cleared too.
    delete[] model->Pivots;
    delete[] model->Subsets;
    delete[] model->Textures;
    delete[] model->Materials;
    delete[] model->Base_Materials;
    delete[] model->Weld_Ids;
    *model = Char_Model{};
}

// File order of the 17 material numbers: diffuse, emissive, ambient, specular, power.
float* Material_Field(Char_Material& material, int index)
{
    // Index 6 is group 1, element 2: the third emissive number. Index 16, past the four groups of
    // four, is the power.
    float* groups[4] = {material.Diffuse, material.Emissive, material.Ambient, material.Specular};
    return index < 16 ? &groups[index / 4][index % 4] : &material.Power;
}

bool Read_Material(std::FILE* stream, Char_Material& material)
{
    for (int f = 0; f < 17; ++f)
        if (std::fscanf(stream, "%f", Material_Field(material, f)) != 1) return false;
    return true;
}

constexpr std::uint32_t Char_Fvf = 0x811A; // XYZB3 | LASTBETA_D3DCOLOR | NORMAL | TEX1

// The largest triangle count whose indices could stand in a file that fits File_Buffer.
constexpr long Max_Triangles = File_Buffer_Size / 6;

// Mbd_Load tries again after failed but stops at once after refused, which stands for damaged data
// that another read is not expected to mend.
enum class Attempt { loaded, failed, refused };

// A damaged file: the model file's own error path, with no further attempt.
Attempt Damaged()
{
    Debug_Print("File_Err\n");
    Ok_Box("データが壊れている可能性があります");
    return Attempt::refused;
}

Attempt Parse_Mbd(std::FILE* stream, Motion_Data* motion, std::int32_t set_id, Char_Model* model)
{
    int character = 0;
    // The file names the character it belongs to, and that must agree with the set: set 93 belongs
    // to character 93 % 45 = 3.
    if (std::fscanf(stream, "%d", &character) != 1 || character != set_id % 45) return Damaged();
    Log_Tag("Ch:%d\n", character);
    Debug_Print("E_5_1\n");

    long vertices = 0;
    // Indices are stored in 16 bits, so the highest vertex is number 65535 and the count may reach
    // 65536.
    if (std::fscanf(stream, "%ld", &vertices) != 1 || vertices < 1 || vertices > 65536) {
        Log_Tag("Vert_Err:%ld\n", vertices);
        return Damaged();
    }
    model->Vertex_Count = static_cast<std::uint32_t>(vertices);
    host::gfx::device* device = Dx_Device.Device.get();
    // With no device the buffer stays null and the next test ends the attempt, so the device can
    // be used unchecked further down.
    if (device) model->Vertex_Buffer = device->create_vertex_buffer(vertices * sizeof(Char_Vertex), Char_Fvf);
    if (!model->Vertex_Buffer) {
        Log_Tag("Vert_Err:%ld\n", vertices);
        return Attempt::failed;
    }
    // Vertices are gathered here and copied in one go after the last is checked, so the error
    // returns in the loop do not leave the buffer locked.
    std::vector<Char_Vertex> read(vertices);
    for (long v = 0; v < vertices; ++v) {
        Char_Vertex& x = read[v];
        long bones = 0;
        const int got = std::fscanf(stream, "%f %f %f %f %f %ld %f %f %f %f %f", &x.Pos[0], &x.Pos[1], &x.Pos[2],
                                    &x.Weight[0], &x.Weight[1], &bones, &x.Normal[0], &x.Normal[1], &x.Normal[2],
                                    &x.Uv[0], &x.Uv[1]);
        if (got != 11) {
            Log_Tag("VERT_LOAD_ERR:%d\n", got);
            return Attempt::failed;
        }
        // Three influences: the low three packed bytes index the 50-entry skinning palette; the fourth byte is
        // never read, so whatever it holds is harmless.
        const unsigned long packed = static_cast<unsigned long>(bones);
        // For 0x00020103 the three indices are 3, 1 and 2. One at or above Max_Bones would point
        // past the bone matrices while drawing, so it counts as damage.
        if (bones < 0 || packed > 0xFFFFFFFFul || (packed & 0xFF) >= Max_Bones || (packed >> 8 & 0xFF) >= Max_Bones ||
            (packed >> 16 & 0xFF) >= Max_Bones) {
            Log_Tag("Bone_Err:%ld\n", v);
            return Damaged();
        }
        x.Bone_Indices = static_cast<std::uint32_t>(packed);
    }
    std::memcpy(model->Vertex_Buffer->lock(), read.data(), read.size() * sizeof(Char_Vertex));
    model->Vertex_Buffer->unlock();

    long triangles = 0;
    if (std::fscanf(stream, "%ld", &triangles) != 1 || triangles < 1 || triangles > Max_Triangles) {
        Log_Tag("Ind_Err:%ld\n", triangles);
        return Damaged();
    }
    model->Triangle_Count = static_cast<std::uint32_t>(triangles);
    model->Index_Buffer = device->create_index_buffer(triangles * 6, host::gfx::index_format::u16);
    if (!model->Index_Buffer) {
        Log_Tag("Ind_Err:%ld\n", triangles);
        return Attempt::failed;
    }
    std::vector<std::uint16_t> indices(3 * triangles);
    for (long i = 0; i < 3 * triangles; ++i) {
        long index = 0;
        const bool got = std::fscanf(stream, "%ld", &index) == 1;
        if (got && index < 0) {
            Log_Tag("Ind_Err_2:%ld\n", index);
            return Attempt::failed;
        }
        if (!got || index >= vertices) {
            Log_Tag("Ind_Err_2:%ld\n", got ? index : -1L);
            return Damaged();
        }
        indices[i] = static_cast<std::uint16_t>(index);
    }
    std::memcpy(model->Index_Buffer->lock(), indices.data(), indices.size() * sizeof(std::uint16_t));
    model->Index_Buffer->unlock();

    long materials = 0;
    if (std::fscanf(stream, "%ld", &materials) != 1 || materials < 0 || materials > Max_Bones) {
        Log_Tag("Mat_Err:%ld\n", materials);
        return Damaged();
    }
    model->Material_Count = static_cast<std::uint32_t>(materials);
    // Owned by the record as soon as they are allocated, so Clear_Model frees them when a later
    // read fails. Zero materials is allowed and gives empty arrays.
    model->Subsets = new Subset_Range[materials]{};
    model->Textures = new std::unique_ptr<host::gfx::texture>[materials];
    model->Materials = new Char_Material[materials]{};
    model->Base_Materials = new Char_Material[materials]{};
    for (long m = 0; m < materials; ++m) {
        int texture_flag = 0;
        if (!Read_Material(stream, model->Materials[m]) || std::fscanf(stream, "%d", &texture_flag) != 1) {
            Log_Tag("Mat_Err:%ld\n", m);
            return Damaged();
        }
        if (texture_flag == 1) {
            long length = 0;
            if (std::fscanf(stream, "%ld", &length) != 1 || length < 0) {
                Log_Tag("Mat_Err:%ld\n", m);
                return Damaged();
            }
            // The embedded image is held in File_Buffer: one that does not fit is damage.
            if (length >= File_Buffer_Size) {
                Ok_Box("B_Over");
                return Damaged();
            }
            // fscanf stops right after the length, so this skips the single separator and fread
            // starts on the image's first byte. A read that skips whitespace could eat image bytes
            // that look like spaces.
            std::fgetc(stream);
            if (std::fread(File_Buffer, 1, static_cast<std::size_t>(length), stream) !=
                static_cast<std::size_t>(length)) {
                Log_Tag("Mat_Err:%ld\n", m);
                return Damaged();
            }
            std::fgetc(stream);
            host::texture_options options;
            options.format = host::gfx::format::a1r5g5b5;
            // Opaque pure green becomes transparent, for which the format's single alpha bit is
            // enough. A null texture does not stop the load; the draw code puts White_Tex in its
            // place.
            options.color_key = 0xFF00FF00;
            model->Textures[m] = host::create_texture_from_memory(
                *device, std::span<const std::uint8_t>(File_Buffer, static_cast<std::size_t>(length)), options);
        }
        long vertex_start = 0, vertex_count = 0, face_start = 0, face_count = 0;
        // Counts are compared with what is left after the start, so no sum can overflow: with 1000
        // vertices and a start of 900, the count may be at most 100. Ranges that pass also satisfy
        // the check in Draw_Range.
        if (std::fscanf(stream, "%ld %ld %ld %ld", &vertex_start, &vertex_count, &face_start, &face_count) != 4 ||
            vertex_start < 0 || vertex_start > vertices || vertex_count < 0 || vertex_count > vertices - vertex_start ||
            face_start < 0 || face_start > triangles || face_count < 0 || face_count > triangles - face_start) {
            Log_Tag("Sub_Err:%ld\n", m);
            return Damaged();
        }
        // The file gives the vertex range first, but the record holds the face range first, so the
        // order is swapped here.
        model->Subsets[m] = {static_cast<std::uint32_t>(face_start), static_cast<std::uint32_t>(face_count),
                             static_cast<std::uint32_t>(vertex_start), static_cast<std::uint32_t>(vertex_count)};
    }
    for (long m = 0; m < materials; ++m) model->Base_Materials[m] = model->Materials[m];

    const std::int32_t pivots = motion->Bone_Count;
    // The count comes from the motion, not from this file. With a count of zero or less no pivots
    // are allocated, and the loop does not run.
    model->Pivots = new float[pivots > 0 ? pivots : 0][3]{};
    for (std::int32_t b = 0; b < pivots; ++b) {
        long bone = 0;
        float* p = model->Pivots[b];
        if (std::fscanf(stream, "%ld %f %f %f", &bone, &p[0], &p[1], &p[2]) != 4) {
            Log_Tag("Piv_Err:%d\n", b);
            return Damaged();
        }
    }
    model->Pivot_Count = pivots;

    // The shadow volume gets its own copy of the indices, so the change below does not touch the
    // index buffer already filled for drawing.
    if (Shadow_Mode == 2) {
        model->Shadow_Index_Buffer = device->create_index_buffer(triangles * 6, host::gfx::index_format::u16);
        if (!model->Shadow_Index_Buffer) {
            Log_Tag("Ind_Err:%ld\n", triangles);
            return Attempt::failed;
        }
        // Character 30's subset 12 casts no shadow.
        if (set_id % 45 == 30 && materials > 12) {
            const Subset_Range& s = model->Subsets[12];
            // With all corners at vertex 0 these triangles have no area, while the triangle count
            // and the places of the others stay the same.
            for (std::uint32_t i = 3 * s.Face_Start; i < 3 * (s.Face_Start + s.Face_Count); ++i) indices[i] = 0;
        }
        std::memcpy(model->Shadow_Index_Buffer->lock(), indices.data(), indices.size() * sizeof(std::uint16_t));
        model->Shadow_Index_Buffer->unlock();
    }
    return Attempt::loaded;
}

Attempt Mbd_Attempt(Motion_Data* motion, const char* path, std::int32_t set_id, Char_Model* model)
{
    Clear_Model(model);
    std::FILE* file = host::open_file(path, "rb");
    // A failed open is repeated once straight away, so three attempts in Mbd_Load amount to as
    // many as six tries.
    if (!file) {
        Log_Tag("Fname:%s\n", path);
        Debug_Print("MB_1_0\n");
        file = host::open_file(path, "rb");
        if (!file) {
            Debug_Print("もういっちょ\n");
            return Attempt::failed;
        }
    }
    const std::int32_t n = Read_Whole_File(file, false);
    if (n < 0 || n >= 1000000) {
        Debug_Print("MB_OVER\n");
        Ok_Box("1000000オーバー");
    }
    if (host::close_file(file) != 0) {
        Debug_Print("MB_1_2\n");
        Ok_Box("C:止まりました");
    }
    // Tested again only now so that the file is closed before the return.
    if (n < 0) return Damaged();

    // Byte 1 is copied from its constant at each read.
    Model_Scramble_Bytes[0] = Model_Scramble_Values[0];
    const Scramble_Keys keys = {{Model_Scramble_Bytes[0], Model_Scramble_Bytes[1], Model_Scramble_Bytes[2],
                                 Model_Scramble_Bytes[3], Model_Scramble_Bytes[4]}};
    std::FILE* stream = Decoded_Stream(Working_Copy(n, keys));
    if (!stream) {
        Ok_Box("止まりました");
        return Attempt::failed;
    }
    Debug_Print("E_5\n");
    const Attempt result = Parse_Mbd(stream, motion, set_id, model);
    // Whatever Parse_Mbd had filled is dropped, so the caller finds an empty record after a
    // failure.
    if (result != Attempt::loaded) {
        host::close_file(stream);
        Clear_Model(model);
        return result;
    }
    if (host::close_file(stream) != 0) {
        Debug_Print("MB_FP\n");
        Ok_Box("Err_fcloase_Tmp");
    }

    // Material override from the model's own base name with ".pcf"; the base materials keep the file's values.
    if (std::FILE* pcf = host::open_file(Stored_Name(path, ".pcf"), "rb")) {
        Debug_Print("pcf_Load\n");
        for (std::uint32_t m = 0; m < model->Material_Count; ++m) {
            // Numbers missing from a short file stay zero, since each material is cleared first
            // and the read results are not tested.
            model->Materials[m] = Char_Material{};
            for (int f = 0; f < 17; ++f) std::fscanf(pcf, "%f", Material_Field(model->Materials[m], f));
        }
        host::close_file(pcf);
    }
    return Attempt::loaded;
}

} // namespace

void Free_Model(int row)
{
    if (row < 0 || row > 1 || !Model_Table[row]) return;
    Clear_Model(Model_Table[row]);
    delete Model_Table[row];
    Model_Table[row] = nullptr;
    Model_Flag[row] = 0;
}

bool Mbd_Load(Motion_Data* motion, const char* path, std::int32_t set_id, std::int32_t row)
{
    if (row < 0 || row > 1 || !Model_Table[row] || !motion) return false;
    Char_Model* model = Model_Table[row];
    // Cleared before the reading starts, because Open_Pass draws a model only when this is 1.
    model->Loaded = 0;
    constexpr int Model_Load_Attempts = 3;
    for (int attempt = 0; attempt < Model_Load_Attempts; ++attempt) {
        switch (Mbd_Attempt(motion, path, set_id, model)) {
        case Attempt::loaded: model->Loaded = 1; return true;
        case Attempt::refused: return false;
        case Attempt::failed: break;
        }
    }
    Debug_Print_Force("ReLoad_3:\n");
    // Reached after three failed attempts; a refused file returns false above without setting this
    // flag.
    Quit_Flag = 1;
    return false;
}

bool Msd_Load(Motion_Data*, const char* path, std::int32_t, std::int32_t row)
{
    if (row < 0 || row > 1 || !Model_Table[row]) return false;
    Char_Model* model = Model_Table[row];
    // Old welds go first, so a failure below leaves the model without welds and Char_Draw_SVol
    // skips its volume.
    delete[] model->Weld_Ids;
    model->Weld_Ids = nullptr;
    model->Welds_Loaded = 0;
    std::FILE* file = host::open_file(path, "rb");
    if (!file) {
        Ok_Box("Ｓ止まりました");
        return false;
    }
    const std::int32_t n = Read_Whole_File(file, false);
    if (host::close_file(file) != 0) Ok_Box("C:止まりました");
    if (n < 0) {
        Debug_Print("Msd_Err\n");
        return false;
    }
    std::FILE* stream = Decoded_Stream(Working_Copy(n, Msd_Keys));
    if (!stream) {
        Ok_Box("止まりました");
        return false;
    }
    model->Weld_Ids = new std::int32_t[model->Vertex_Count];
    for (std::uint32_t v = 0; v < model->Vertex_Count; ++v) {
        // Short weld data: no welds, so no shadow volume for this model.
        if (std::fscanf(stream, "%d", &model->Weld_Ids[v]) != 1) {
            Debug_Print("Msd_Err\n");
            delete[] model->Weld_Ids;
            model->Weld_Ids = nullptr;
            host::close_file(stream);
            return false;
        }
    }
    // Set after the last id is read, so 1 means a full array.
    model->Welds_Loaded = 1;
    if (host::close_file(stream) != 0) {
        Debug_Print("FD_SJ\n");
        Ok_Box("Err_fcloase_Tmp_SJ");
    }
    return true;
}

// Writes the model's current materials, not the base ones, under player 0's folder and returns 1
// on success. Character 5 with Alt_Folder 1 and Variant 1 goes to Obj_Data_B\Obj_5_A4\Char.pcf.
int Save_Pcf(const Char_Model* model)
{
    static const char* const Folders[2][3] = {{"", "_A", "_A2"}, {"_A3", "_A4", "_A5"}};
    const Player_Slot& p = Player[0];
    // A model without materials has nothing to save.
    if (!model || model->Material_Count == 0 || !model->Materials || p.Variant < 0 || p.Variant > 2) return 0;
    char path[64];
    std::snprintf(path, sizeof path, "Obj_Data_B\\Obj_%d%s\\Char.pcf", p.Char_No,
                  Folders[p.Alt_Folder == 1 ? 1 : 0][p.Variant]);
    // Written beside the old file and then put in its place, so a failed save leaves the old one whole.
    const std::string target = host::map_path(path);
    const std::string temporary = target + ".tmp";
    std::FILE* file = host::open_file(temporary, "wb");
    if (!file) return 0;
    bool written = true;
    for (std::uint32_t m = 0; m < model->Material_Count; ++m) {
        const Char_Material& c = model->Materials[m];
        const float values[17] = {c.Diffuse[0], c.Diffuse[1], c.Diffuse[2], c.Diffuse[3], c.Emissive[0],
                                  c.Emissive[1], c.Emissive[2], c.Emissive[3], c.Ambient[0], c.Ambient[1],
                                  c.Ambient[2], c.Ambient[3], c.Specular[0], c.Specular[1], c.Specular[2],
                                  c.Specular[3], c.Power};
        // "%f" as the C locale writes it, whatever locale the process runs in.
        char line[17 * 64];
        // The longest finite float in this form has a sign, 39 digits, a point and 6 decimals, 47
        // characters, so 64 for each of the 17 values leaves room for the separators.
        char* end = line;
        for (int f = 0; f < 17; ++f) {
            end = std::to_chars(end, line + sizeof line - 1, values[f], std::chars_format::fixed, 6).ptr;
            *end++ = f < 16 ? ' ' : '\n';
        }
        written = written && std::fwrite(line, 1, static_cast<std::size_t>(end - line), file) ==
                                 static_cast<std::size_t>(end - line);
    }
    // The file is closed even after a failed write. Closing flushes buffered data, so an error
    // there counts as a failed save.
    written = host::close_file(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return 0;
    }
    return 1;
}
