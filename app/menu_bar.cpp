/*
 * Builds the main window's File and Edit menus from one static design table and works out which
 * state-dependent items are enabled. The constructor calls Untitled0 then Untitled1; each hands
 * one table entry to addMenuFromDesign, which turns every item into a QAction named after it.
 * menuEnabling combines the page, the decoding mode and the selected row into one MenuEnabling
 * value.
 */
#include "app/menu_bar.h"

#include "engine/main_loop.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

const std::vector<MenuDesign> &mainMenuDesigns() {
    using K = MenuItemKind;
    // A function-local static is built once, on the first call, so every caller gets a reference
    // to the same table.
    static const std::vector<MenuDesign> designs = {
        {"FileMenu",
         "&File",
         {
             {"FileOpenWAVEFile", "Open WAVE File", "Ctrl+O", K::Plain},
             {"FileStopDecodingFile", "Stop Decoding File", "Ctrl+.", K::Plain},
             {"FileOpenDecodes", "Open Decodes", "Ctrl+D", K::Plain},
             {"FileSaveDecodes", "Save Decodes...", "Ctrl+S", K::Plain},
             {"FileQuit", "&Quit", "Ctrl+Q", K::Quit},
         }},
        {"EditMenu",
         "&Edit",
         {
             {"EditUndo", "&Undo", "Ctrl+Z", K::Plain},
             {"EditSeparator1", "-", "", K::Separator},
             {"EditCut", "Cu&t", "Ctrl+X", K::Plain},
             {"EditCopy", "&Copy", "Ctrl+C", K::Plain},
             {"EditPaste", "&Paste", "Ctrl+V", K::Plain},
             {"EditClear", "&Delete", "", K::Plain},
             {"EditDeleteMessage", "Delete Message", "", K::Plain},
             {"EditSeparator2", "-", "", K::Separator},
             {"EditSelectAll", "Select &All", "Ctrl+A", K::Plain},
             {"EditZoomIn", "Zoom In", "Ctrl++", K::Plain},
             {"EditZoomOut", "Zoom Out", "Ctrl+-", K::Plain},
             {"EditCopyImage", "Copy Image", "Ctrl+I", K::Plain},
             {"EditClearDecodes", "Clear Decodes", "Ctrl+L", K::Plain},
             {"EditAboutTolvane", "About Tolvane...", "", K::ApplicationMenu},
         }},
    };
    return designs;
}

// Example: page 2, no row selected (-1) gives Copy Image on and Delete Message off, with both file
// items taken from the mode.
MenuEnabling menuEnabling(int64_t page, bool decodingAFile, bool isRunning, int64_t selectedRow) {
    const ModeEnabling mode = modeEnabling(decodingModeOf(decodingAFile, isRunning));
    MenuEnabling e;
    // Page 1 is History, the only page without Copy Image.
    e.editCopyImage = page != 1;
    e.fileStopDecodingFile = mode.fileStopDecodingFile;
    e.fileOpenWAVEFile = mode.fileOpenWAVEFile;
    // Row 0 counts as a selection; only a negative row turns the item off.
    e.editDeleteMessage = selectedRow > -1;
    return e;
}

MainMenuBar::MainMenuBar(QWidget *parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("MainMenuBar"));
    // Where the platform has a menu bar of its own (macOS) the bar is shown
    // there, with Quit and About in the application menu.
    Untitled0();
    // The call order sets the menus' left-to-right order: File at index 0, then Edit.
    Untitled1();
}

void MainMenuBar::Untitled0() {
    addMenuFromDesign(mainMenuDesigns()[0]);
}

void MainMenuBar::Untitled1() {
    addMenuFromDesign(mainMenuDesigns()[1]);
}

void MainMenuBar::addMenuFromDesign(const MenuDesign &design) {
    QMenu *menu = addMenu(QString::fromUtf8(design.caption));
    menu->setObjectName(QString::fromUtf8(design.name));
    for (const MenuItemDesign &item : design.items) {
        // Parented to the menu, so the menu deletes the action with itself.
        auto *action = new QAction(menu);
        action->setObjectName(QString::fromUtf8(item.name));
        switch (item.kind) {
        case MenuItemKind::Separator:
            action->setSeparator(true);
            action->setMenuRole(QAction::NoRole);
            break;
        case MenuItemKind::Quit:
            action->setMenuRole(QAction::QuitRole);
            break;
        case MenuItemKind::ApplicationMenu:
            action->setMenuRole(QAction::AboutRole);
            break;
        case MenuItemKind::Plain:
            // Never moved to the application menu by its caption.
            action->setMenuRole(QAction::NoRole);
            break;
        }
        // Separators carry no text; their "-" caption is only a marker in the table.
        if (item.kind != MenuItemKind::Separator)
            action->setText(QString::fromUtf8(item.caption));
        // An empty shortcut string gives an empty QKeySequence, so the item has no shortcut.
        action->setShortcut(QKeySequence(QString::fromUtf8(item.shortcut), QKeySequence::PortableText));
        // The bar lives in the main window; its shortcuts work wherever the
        // focus is in that window.
        action->setShortcutContext(Qt::WindowShortcut);
        menu->addAction(action);
    }
}
