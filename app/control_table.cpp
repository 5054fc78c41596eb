/*
 * Holds the fixed design of the main window's 54 controls in one constant table and answers
 * lookups on it: the whole table in creation order for building, or a single control by name.
 * anchoredRect turns a design rectangle into its place in a resized content area. It adds the
 * area's growth to the width or the left edge, and to the height or the top edge, as the anchors
 * choose. The table is constant and static, so spans and pointers into it stay valid for the whole
 * program.
 */
#include "app/control_table.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {
using K = ControlKind;
// Short names keep each row of the table on one line. TL controls keep their place and size, TLR
// ones also stretch horizontally, and ALL ones stretch both ways.
constexpr unsigned TL = AnchorTopLeft;
constexpr unsigned TLR = AnchorTopLeftRight;
constexpr unsigned ALL = AnchorAllEdges;

// Pages of TabPanel1.
constexpr int General = 0, History = 1, Map = 2, Altitude = 3, Ascent = 4;

// clang-format off
const std::array<ControlDesign, 54> kControls{{
    // #  name                         kind            page      left  top  width height anchors focus text
    { 1, "TabPanel1",                  K::TabPanel,    -1,         20,   0, 1100, 550, ALL,  4, "General|History|Map|Altitude|Ascent"},
    { 2, "Canvas1",                    K::Canvas,      Map,        28,  38, 1072, 492, ALL,  0, ""},
    { 3, "LabelSondeID",               K::Label,       General,    28,  38,  120,  20, TL,   2, "Sonde ID:"},
    { 4, "LabelSondeFrame",            K::Label,       General,    28,  63,  145,  20, TL,   3, "Frame:"},
    { 5, "LabelSondeTime",             K::Label,       General,    28,  87,  120,  20, TL,   4, "Time:"},
    { 6, "LabelSondeLongitude",        K::Label,       General,   188,  63,  160,  20, TL,   5, "Longitude:"},
    { 7, "LabelSondeLatitude",         K::Label,       General,   188,  38,  160,  20, TL,   6, "Latitude:"},
    { 8, "LabelSondeHeight",           K::Label,       General,   188,  87,  180,  20, TL,   7, "Height:"},
    { 9, "LabelSondeDistance",         K::Label,       General,   548,  38,  160,  20, TL,   8, "Distance: "},
    {10, "LabelSondeDirection",        K::Label,       General,   548,  63,  160,  20, TL,   9, "Direction:"},
    {11, "LabelSondeElevation",        K::Label,       General,   548,  87,  160,  20, TL,  10, "Elevation:"},
    {12, "LabelSondeVelocityH",        K::Label,       General,   368,  38,  160,  20, TL,  11, "Velocity H:"},
    {13, "LabelSondeVelocityD",        K::Label,       General,   368,  63,  160,  20, TL,  12, "Velocity D:"},
    {14, "LabelSondeVelocityV",        K::Label,       General,   368,  87,  160,  20, TL,  13, "Velocity V:"},
    {15, "LabelStatus",                K::Label,       General,    28, 119,  680,  20, TL,  14, "Status:"},
    {16, "Canvas2",                    K::Canvas,      Altitude,   28,  38, 1082, 505, ALL,  0, ""},
    {17, "PopupMenuSource",            K::PopupMenu,   General,   830,  37,  213,  20, TL,  15, ""},
    {18, "PushButtonStart",            K::PushButton,  General,   830,  90,   80,  20, TL,  16, "Start"},
    {19, "PushButtonStop",             K::PushButton,  General,   938,  90,   80,  20, TL,  17, "Stop"},
    {20, "CanvasDemod",                K::Canvas,      General,    28, 160, 1080, 100, TLR, 18, ""},
    {21, "VolumeProgressBar",          K::ProgressBar, General,   830,  70,   96,  20, TL,  20, "", 0, 32767, 50},
    {22, "InputGainSlider",            K::Slider,      General,   938,  70,  100,  23, TL,  21, "", 0, 100, 0, 1, 20},
    {23, "Label2",                     K::Label,       General,   728,  63,   78,  20, TL,  23, "Volume/Gain:"},
    {24, "Label3",                     K::Label,       General,   728,  90,   80,  20, TL,  24, "Sound Input:"},
    {25, "PopupMenuDecodeMethod",      K::PopupMenu,   General,   160, 354,   80,  20, TL,  26, "Edge|Level|Pattern"},
    {26, "CheckBoxAutoThreshold",      K::CheckBox,    General,   252, 387,  123,  20, TL,  27, "Auto Threshold"},
    {27, "TextFieldThreshold",         K::TextField,   General,   160, 386,   80,  22, TL,  28, "5000"},
    {28, "TextFieldMark2SamplesPerBit", K::TextField,  General,   160, 482,   80,  22, TL,  29, "5"},
    {29, "CheckBoxInvert",             K::CheckBox,    General,    28, 419,  100,  20, TL,  30, "Invert"},
    {30, "CheckBoxUseBad",             K::CheckBox,    General,    28, 451,  100,  20, TL,  31, "Use Bad"},
    {31, "LabelPatternSamples",        K::Label,       General,    28, 483,  110,  20, TL,  32, "Pattern Samples:"},
    {32, "LabelMark2Status",           K::Label,       General,   160, 516,  188,  20, TL,  33, "--"},
    {33, "PushButtonResetStats",       K::PushButton,  General,    28, 516,  100,  20, TL,  34, "Reset Stats"},
    {34, "ListboxDecodes",             K::ListBox,     History,    28,  50, 1080, 480, ALL,  0, "60,70,50,*,100,100,100,60,60,60,100,100,100,0"},
    {35, "Label5",                     K::Label,       General,    28, 311,  120,  20, TL,  35, "Radiosonde Type:"},
    {36, "PopupMenuRadiosondeType",    K::PopupMenu,   General,   157, 310,  139,  20, TL,  36, "LMS6|Mark IIa|RS41|Type 4"},
    {37, "LabelDemodulator",           K::Label,       General,    28, 355,  100,  20, TL,  37, "Demodulator:"},
    {38, "LabelThreshold",             K::Label,       General,    28, 387,  100,  20, TL,  38, "Threshold:"},
    {39, "Label7",                     K::Label,       General,   368, 279,  100,  20, TL,  40, "Longitude:"},
    {40, "Label8",                     K::Label,       General,   728,  38,   88,  20, TL,  41, "Audio Device:"},
    {41, "Label6",                     K::Label,       General,    28, 279,  100,  20, TL,  42, "Latitude:"},
    {42, "Label9",                     K::Label,       General,   728, 279,  100,  20, TL,  43, "Altitude (m):"},
    {43, "TextFieldLatitude",          K::TextField,   General,   160, 279,  130,  21, TL,  44, ""},
    {44, "TextFieldLongitude",         K::TextField,   General,   480, 278,  130,  22, TL,  45, ""},
    {45, "TextFieldAltitude",          K::TextField,   General,   818, 278,  130,  22, TL,  46, ""},
    {46, "LabelUtcTime",               K::Label,       General,  1008, 119,  100,  20, TL,  47, "-"},
    {47, "Label1",                     K::Label,       General,   368, 310,  100,  20, TL,  48, "Max Distance:"},
    {48, "TextFieldMaxDistance",       K::TextField,   General,   480, 310,  130,  22, TL,  49, ""},
    {49, "Label10",                    K::Label,       General,   728, 311,   85,  20, TL,  50, "Max Altitude:"},
    {50, "TextFieldMaxAltitude",       K::TextField,   General,   820, 310,  130,  22, TL,  51, ""},
    {51, "Canvas3",                    K::Canvas,      Ascent,     28,  38, 1082, 505, ALL,  0, ""},
    {52, "Timer1",                     K::Timer,       -1,          0,   0,    0,   0, TL,   0, "", 0, 0, 25},
    {53, "Timer2",                     K::Timer,       -1,          0,   0,    0,   0, TL,   0, "", 0, 0, 1000},
    {54, "Timer3",                     K::Timer,       -1,          0,   0,    0,   0, TL,   0, "", 0, 0, 500},
}};
// clang-format on
} // namespace

// A null or empty text gives an empty list rather than one empty row, so a control without text
// gets no pop-up rows or captions. For example, "Edge|Level|Pattern" gives three rows, and the
// list box's widths are split with ','.
QStringList ControlDesign::rows(QChar separator) const {
    if (!text || !*text)
        return {};
    return QString::fromUtf8(text).split(separator);
}

// The span views the static array directly, so it stays valid for the program's life.
std::span<const ControlDesign> controlTable() {
    return kControls;
}

// A linear scan over the 54 rows that compares names as UTF-8 bytes, exactly and with case. The
// first match is returned.
const ControlDesign *findControlDesign(const QString &name) {
    // The byte array is kept in a local so that constData stays valid for the whole loop.
    const QByteArray key = name.toUtf8();
    for (const ControlDesign &s : kControls) {
        if (std::strcmp(s.name, key.constData()) == 0)
            return &s;
    }
    return nullptr;
}

QRect anchoredRect(const QRect &design, unsigned anchors, const QSize &designArea, const QSize &area) {
    // The area's growth over the design area; it is negative when the area is smaller.
    const int dx = area.width() - designArea.width();
    const int dy = area.height() - designArea.height();
    int left = design.x(), top = design.y(), width = design.width(), height = design.height();
    // Anchored left only, the control keeps both its left edge and its width. Anchored right only,
    // it moves by dx. Anchored on both sides, its width grows by dx. For example, CanvasDemod
    // (left 28, width 1080, TLR) in a 1330-wide area has dx = 200, so its width becomes 1280 and
    // its left edge stays at 28.
    if (anchors & AnchorRight) {
        if (anchors & AnchorLeft)
            width += dx;
        else
            left += dx;
    }
    // Works the same way vertically, so a bottom-only anchor moves the top by dy. For example,
    // Canvas1 (ALL, top 38, height 492) in a 470-high area has dy = -100, so its height becomes
    // 392.
    if (anchors & AnchorBottom) {
        if (anchors & AnchorTop)
            height += dy;
        else
            top += dy;
    }
    // Clamping keeps a shrunken stretching control from getting a negative size. For example, a
    // height of 492 with dy = -600 gives 0, not -108.
    return QRect(left, top, std::max(width, 0), std::max(height, 0));
}
