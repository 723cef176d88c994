// Platform services of the game: text and sprites, the chat and IME overlay, sound effects and
// music, the network match.
#pragma once

#include "host/audio.h"
#include "host/font.h"
#include "host/sprite.h"
#include "shell/shell.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// ---- Fonts, text and sprites ----

// Fonts by pixel height: entries 1..49 are made at start-up, entry 0 stays empty.
constexpr int Font_Table_Size = 50;
extern std::unique_ptr<host::font> Font_Table[Font_Table_Size];

// What Draw_Sprite draws: a rectangle of the texture in a table entry (read at draw time), centred
// at (X, Y) of the 640 x 480 layout, scaled, turned by Angle (radians), tinted, with a blend mode 0..4.
struct Sprite_Params {
    const Texture_Handle* Texture_Slot;
    host::rect Source;
    float X, Y;
    float Scale_X, Scale_Y;
    float Angle;
    std::uint32_t Color;
    int Blend_Mode;
};

void Create_Font(int height);
void Release_Fonts();
// Size is the pixel height in layout units; x and y are screen pixels (layout position x Ui_Scale).
void Draw_Text(int size, const char* text, float x, float y, std::uint32_t colour);
void Draw_Sprite(Sprite_Params params);

// ---- WAVE file reader ----

// Result codes of the reader: 0 success, negative failure.
constexpr std::int32_t Wave_Ok = 0;
constexpr std::int32_t Wave_Fail = -1;
constexpr std::int32_t Wave_Invalid_Arg = -2;
constexpr std::int32_t Wave_Not_Initialised = -3;

constexpr int Wave_Mode_Read = 1;

// The format record of a WAVE file. The heap copy is followed by Extra_Size extra bytes
// (none for PCM); Wave_Format_Extra reaches them.
struct Wave_Format {
    std::uint16_t Format_Tag;
    std::uint16_t Channels;
    std::uint32_t Samples_Per_Sec;
    std::uint32_t Avg_Bytes_Per_Sec;
    std::uint16_t Block_Align;
    std::uint16_t Bits_Per_Sample;
    std::uint16_t Extra_Size;
};
const std::uint8_t* Wave_Format_Extra(const Wave_Format* format);

// A RIFF chunk as the reader walks it. Data_Offset is the file offset of the chunk's data (for "RIFF"
// that is its form type); Size of the data chunk counts the bytes still unread.
struct Wave_Chunk {
    std::uint32_t Id;
    std::uint32_t Size;
    std::uint32_t Form_Type;
    std::uint32_t Data_Offset;
    std::uint32_t Flags;
};

// The reader's buffered-input state.
constexpr int Wave_Io_Buffer_Size = 8192;
struct Wave_Io {
    std::uint8_t Buffer[Wave_Io_Buffer_Size];
    std::uint32_t Next;     // next unread byte of Buffer
    std::uint32_t End;      // bytes held in Buffer
    std::uint64_t Position; // file offset of Buffer[Next]
    std::uint64_t Length;   // of the whole file
};

// One open WAVE file, for reading only; made on the caller's stack.
struct Wave_File {
    Wave_Format* Format;     // heap copy, or null
    std::FILE* File;
    Wave_Chunk Data_Chunk;
    Wave_Chunk Riff_Chunk;
    std::uint32_t Data_Size; // bytes of samples, fixed at open
    Wave_Io Io;
    int Mode;

    Wave_File();
    ~Wave_File();
    Wave_File(const Wave_File&) = delete;
    Wave_File& operator=(const Wave_File&) = delete;
};

void Wave_File_Ctor(Wave_File* wave);
void Wave_File_Dtor(Wave_File* wave);
// Mode 1 reads `name` and stands at the first sample byte; `format` is for writing, which no caller does.
std::int32_t Wave_File_Open(Wave_File* wave, const char* name, const Wave_Format* format, int mode);
std::int32_t Wave_File_Read_Mmio(Wave_File* wave);
std::int32_t Wave_File_Reset(Wave_File* wave);
std::uint32_t Wave_File_Get_Size(const Wave_File* wave);
// Copies up to `count` sample bytes; *read gets how many.
std::int32_t Wave_File_Read(Wave_File* wave, std::uint8_t* buffer, std::uint32_t count, std::uint32_t* read);
std::int32_t Wave_File_Close(Wave_File* wave);

// ---- Sound-effect bank ----

constexpr int Se_Slot_Count = 60;
// The flags every caller of Play_Se passes: one more overlapping instance.
constexpr int Se_Play_Secondary = 128;

// The sound-effect player. Its audio path is the mixer's one effect path with its small reverb.
struct Dx_Audio_Group {
    std::shared_ptr<host::audio> Performance; // null: every load and play does nothing
    std::string Loader_Dir;                   // where relative sound names are looked up
};
// Made by start-up before Init_Dx_Audio, freed by Free_Dx_Audio.
extern Dx_Audio_Group* Dx_Audio;

struct Se_Slot {
    std::unique_ptr<host::sound_buffer> Segment; // null while empty
    std::size_t Length;                          // sample frames
};
// The 60 slots, allocated by Init_Dx_Audio, freed by Free_Se_Slots.
extern Se_Slot* Se_Slots;

void Se_Slot_Ctor(Se_Slot* slot);
void Se_Slot_Dtor(Se_Slot* slot);

// Opens the mixer and allocates the slots, logging a tag before each step; 1 when the slots exist.
// Any failure leaves no performance behind.
int Init_Dx_Audio(Dx_Audio_Group* audio);
int Load_Se(Dx_Audio_Group* audio, const char* path, int slot);
// Plays slot 0..59 once more, overlapping what already sounds; an empty slot or a missing bank plays nothing.
void Play_Se(Dx_Audio_Group* audio, int slot, int flags);
// Stops the slot's instances; a slot 0..59 holding no sound (slot 0 always) stops every sound effect.
void Stop_Se(Dx_Audio_Group* audio, int slot);
// The master volume of every sound effect, hundredths of a decibel (-10000..0 is heard); 1 when set.
int Dx_Audio_Set_Master_Volume(Dx_Audio_Group* audio, int centibels);
int Clear_Dx_Audio_Fx(Dx_Audio_Group* audio);
int Dx_Audio_Fx(Dx_Audio_Group* audio, int effect);
// Stops everything and empties every slot.
void Dx_Audio_Release(Dx_Audio_Group* audio);
// The shutdown's two last steps: the slot array, then the object with its performance.
void Free_Se_Slots();
void Free_Dx_Audio();

// ---- Music and sound buffers ----

constexpr int Sound_Buffer_Count = 10;

// The music and the few other whole sounds; the mixer's output is the primary format
// (44,100 Hz, stereo, 16 bits).
extern std::shared_ptr<host::audio> Sound_Object;
// Slot 0 holds the music.
extern std::unique_ptr<host::sound_buffer> Sound_Buffer[Sound_Buffer_Count];
// Applied to every buffer when it is loaded (Music_Volume too, which the shell defines).
extern int Music_Pan, Music_Frequency;

int Init_Dx_Sound();
int Load_Wave_Buffer(const char* path, std::unique_ptr<host::sound_buffer>* buffer);
int Load_Ogg_Buffer(const char* path, std::unique_ptr<host::sound_buffer>* buffer);
void Load_Ds_Wave(const char* path, int slot);
int Load_Ds_Ogg(const char* path, int slot);
// Replaces the music with the whole decoded file and plays it looping.
void Play_Bgm(const char* path, int slot);
// Sets Music_Volume on the music buffer when there is one (the volume keys).
void Apply_Music_Volume();
void Dx_Sound_Release();

