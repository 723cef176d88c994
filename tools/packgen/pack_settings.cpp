// The settings files of a fresh install: a 640 x 480 window, both players on the keyboard,
// planar shadows and outlines on.
#include "tools/packgen/packgen.h"

#include "shell/shell.h"

#include <cstdio>
#include <string>

namespace packgen {
namespace {

// One labelled value per line; labels carry no ASCII colon, the value follows the colon.
std::string custom_dat()
{
    struct entry {
        const char* label;
        int value;
    };
    const entry entries[Custom_Value_Count] = {
        {"画面サイズ（0=320x240 1=480x360 2=640x480 3=800x600 4=1024x768）", 2},
        {"予備1", 0},
        {"予備2", 0},
        {"予備3", 0},
        {"キャラクター描画の別方式（1=使う）", 0},
        {"フレームスキップ（常に0）", 0},
        {"予備6", 0},
        {"予備7", 0},
        {"ソフトウェア頂点処理（1=使う）", 0},
        {"輪郭線なし（1=輪郭線を描かない）", 0},
        {"マルチサンプリング（1=使う）", 0},
        {"影（0=なし 1=平面影 2=ステンシル影）", 1},
        {"予備12", 0},
        {"フルスクリーン60Hz（1=使う）", 0},
        {"ループ方式（0=ゲームスレッド 1=ウィンドウスレッド）", 0},
        {"フォグ（1=使う）", 1},
        {"輪郭線の方式（0=トゥーン 1=エッジ）", 0},
        {"予備17", 0},
        {"予備18", 0},
        {"ステージを一度だけ描く（1=使う）", 0},
        {"低スペックモード（1=使う）", 0},
        {"垂直同期（1=使う）", 1},
        {"予備22", 0},
        {"32ビットテクスチャ（1=使う）", 1},
        {"メッシュテクスチャ128ピクセル（1=使う）", 0},
    };
    std::string text;
    for (const entry& e : entries) text += std::string(e.label) + ":" + std::to_string(e.value) + "\r\n";
    return text;
}

std::string pad_config_dat()
{
    // Game buttons 1..4 on pad buttons 1..4 for both players; player 1 takes the first pad, player 2 the second.
    return "1P ボタン1:1\r\n1P ボタン2:2\r\n1P ボタン3:3\r\n1P ボタン4:4\r\n"
           "2P ボタン1:1\r\n2P ボタン2:2\r\n2P ボタン3:3\r\n2P ボタン4:4\r\n"
           "1P パッド番号:0\r\n2P パッド番号:1\r\n";
}

std::string keyboard_config_dat()
{
    // Player 1: arrow keys and Z X C V; player 2: T G F H and Q W E R.
    namespace dik = host::dik;
    struct key {
        const char* label;
        int p1, p2;
    };
    const key keys[8] = {{"上", dik::up, dik::t}, {"下", dik::down, dik::g}, {"左", dik::left, dik::f},
                         {"右", dik::right, dik::h}, {"ボタン1", dik::z, dik::q}, {"ボタン2", dik::x, dik::w},
                         {"ボタン3", dik::c, dik::e}, {"ボタン4", dik::v, dik::r}};
    std::string text;
    for (const key& k : keys) text += "1P " + std::string(k.label) + ":" + std::to_string(k.p1) + "\r\n";
    for (const key& k : keys) text += "2P " + std::string(k.label) + ":" + std::to_string(k.p2) + "\r\n";
    return text;
}

} // namespace

void write_settings()
{
    write_file("Custom.dat", custom_dat());
    write_file("Pad Config.dat", pad_config_dat());
    write_file("Keyboard Config.dat", keyboard_config_dat());

    // The game's own writer, so the file is exactly what a shutdown writes.
    Difficulty = 2;
    Rounds = Rounds_Saved = 3;
    Skill_Count = 3;
    Quotes_On = 1;
    Show_All = 0;
    Game_Speed = 0;
    Save_Option();

    // Offline, this machine hosting, 30 key frames (two frames granted per message).
    Net_Custom_Settings net;
    Net_Custom_Defaults(&net);
    net.Net_Match = 0;
    net.Server = 1;
    net.Key_Frame = 1;
    std::snprintf(net.Ip_Text, sizeof net.Ip_Text, "127.0.0.1");
    std::snprintf(net.Udp_Port_Text, sizeof net.Udp_Port_Text, "10000");
    std::snprintf(net.Name, sizeof net.Name, "Player");
    Net_Custom_Write("Net_Custom.dat", &net);
}

} // namespace packgen
