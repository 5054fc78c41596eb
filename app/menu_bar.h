#pragma once
// The application's menu bar: the File and Edit menus with every item's name,
// caption, shortcut and kind as one table, the bar built from that table, and
// the rule that says which items are enabled in which state of the window.

#include <QMenuBar>
#include <QString>
#include <cstdint>
#include <vector>

// How an item behaves besides carrying a command.
enum class MenuItemKind {
    Plain,
    Separator,
    Quit,           // the application's standard Quit command
    ApplicationMenu // shown in the application menu where the platform has one
};

struct MenuItemDesign {
    const char *name;     // unique in the bar; the window looks items up by it
    const char *caption;  // "&" marks the access key
    const char *shortcut; // portable key text ("Ctrl+O"; Ctrl is Command on macOS), "" for none
    MenuItemKind kind;
};

struct MenuDesign {
    const char *name;
    const char *caption;
    std::vector<MenuItemDesign> items; // top to bottom
};

// The menus from left to right. On a platform without an application menu,
// Quit is the last item of File and About the last item of Edit.
const std::vector<MenuDesign> &mainMenuDesigns();

// The items whose enabling depends on the window's state. Every other item is
// always enabled.
struct MenuEnabling {
    bool editCopyImage = false;
    bool fileStopDecodingFile = false;
    bool fileOpenWAVEFile = false;
    bool editDeleteMessage = false;
    friend bool operator==(const MenuEnabling &, const MenuEnabling &) = default;
};

// The enabling for the selected page (0 General, 1 History, 2 Map, 3 Altitude,
// 4 Ascent), the decoding mode and the decode list's selected row (-1: none).
// Copy Image is off on the History page; a WAVE file being fed allows only
// Stop Decoding File, live decoding neither file item, idle only Open WAVE
// File; Delete Message needs a selected row.
MenuEnabling menuEnabling(int64_t page, bool decodingAFile, bool isRunning, int64_t selectedRow);

// The one menu bar of the main window, built from mainMenuDesigns(). Each menu
// is a QMenu and each item a QAction whose objectName is its name; separators
// are separator actions. The commands are bound by whoever owns the bar.
class MainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit MainMenuBar(QWidget *parent = nullptr);

    // Build the File and the Edit menu.
    void Untitled0();
    void Untitled1();

private:
    void addMenuFromDesign(const MenuDesign &design);
};
