// Platform services of the game: text and sprites, the chat and IME overlay, sound effects and
// music, the network match.
#pragma once

#include "host/audio.h"
#include "host/font.h"
#include "host/sprite.h"
#include "shell/chat_line.h"
#include "shell/debug_log.h"
#include "shell/device.h"
#include "shell/frame_flags.h"
#include "shell/input_devices.h"
#include "shell/settings.h"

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
    const Texture_Slot* Texture;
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
// What the fight and the scenes call: the slot on the game's bank, as one more overlapping instance.
void Play_Se(int slot);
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


// ---- Network match ----
#include "host/net.h"

#include <atomic>
#include <vector>

// A message: the 16-bit type (little-endian) and 20 zero-terminated text slots of 12 bytes.
constexpr int Net_Slot_Count = 20;
constexpr int Net_Slot_Size = 12;
constexpr int Net_Packet_Size = 242;
constexpr int Net_Type_Input = 1;
constexpr int Net_Type_Chat = 2;
// The longest chat line a message carries, in bytes.
constexpr int Net_Chat_Max = 203;

// One player's input as text slots: 0 pad y, 1 pad x, 2..5 pad buttons 1..4, 6..13 keys k0..k7,
// 19 F1 (128 down, 0 up); the game's records hold only these, slots 14..18 serve the exchange.
struct Input_Record {
    char Slot[Net_Slot_Count][Net_Slot_Size];
};
struct Net_Packet {
    unsigned char Type[2];
    Input_Record Record;
};
static_assert(sizeof(Input_Record) == 240 && sizeof(Net_Packet) == Net_Packet_Size);

// The number in a slot (an empty slot reads 0); texts beyond the int range are clamped.
int Input_Slot_Value(const Input_Record& record, int slot);

// Player 1 (the host's) and player 2 (the client's): what the game's input code reads in a network match.
extern Input_Record Input_P1, Input_P2;
// What this machine sent last (slots 0..13 and 17..19); empty after a chat line.
extern Input_Record Input_Last_Sent;
extern Net_Packet Net_Out_Packet, Net_In_Packet;

extern std::atomic<int> Host_Ready, Peer_Joined, Net_Start_Done, First_Receive_Done;
extern std::vector<std::uint32_t> Player_Ids; // the session's players; entry 1 is the client
extern int Player_Count;
constexpr int Net_Player_Name_Size = 257; // 256 bytes and the terminating zero
extern char Player_Names[2][Net_Player_Name_Size]; // 0 the host's, 1 the client's
extern char Session_Name[Net_Player_Name_Size];

// Both ends of a match carry this identifier.
extern const host::net_app_id Net_App_Id;
// The port the host listens on: 10000. 0 lets the system choose (tests); hosting then stores the port taken.
extern int Net_Host_Port;
// How long a client keeps trying to reach the host.
constexpr unsigned Net_Connect_Timeout_Ms = 10000;

// For the overlay: the delay notice's frames left, and the peer's last chat line.
constexpr int Peer_Chat_Line_Size = 256;
extern int Delay_Show_Frames;
extern char Peer_Chat_Line[Peer_Chat_Line_Size];
extern int Peer_Chat_Frames;

// Game thread, once before the first frame: hosts or connects, waits for the peer, sends the first
// message and grants 2 frames. 1 once connected; 0 when a stop came first (Quit_Flag is then 1).
int Net_Init();
int Net_Ser();
int Net_Client();
// The session's handler on both sides; false rejects a connection (only before the host is ready).
bool Net_Callback(const host::net_message& message);
void Net_Get_Players();
// The close sequence's network step, from any thread at any moment: ends the session, and a connect
// still under way, at once; afterwards no handler runs and no receive step waits any longer.
void Net_Close();

// ---- Chat and IME overlay ----
#include <string>

// What the input method shows, as the overlay reads it: the CP932 composition with one attribute
// byte per byte (0 input, 1 target converted, 2 converted, 3 target not converted, 4 input error),
// the cursor in bytes, and the candidate list with its selection.
struct Ime_View {
    bool Open = false;
    std::string Composition;
    std::string Attributes;
    int Cursor = 0;
    std::vector<std::string> Candidates;
    std::uint32_t Selection = 0;
};
// Any thread: the window thread hands over the input method's state whenever it changes.
void Set_Ime_View(const Ime_View& view);
// The window's state; the text input of the window offers no candidate list, so none shows.
void Set_Ime_View(const host::ime_state& state);

// Once per drawn frame inside the scene, in a network match: the delay notice, both chat lines,
// the input method's state, the composition and the candidates.
void Draw_Chat_Ime();
