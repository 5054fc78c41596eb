#pragma once
// The main window's controls as data: for each control its kind, page, design
// rectangle (relative to the window's content area at the design size), the edges
// it keeps its distance to, its focus place and its design texts and values. The
// window builds its controls from this table and re-places them from it on every
// resize; tests read the same table.

#include <QRect>
#include <QSize>
#include <QStringList>
#include <span>

enum class ControlKind {
    TabPanel,
    Label,
    PushButton,
    PopupMenu,
    CheckBox,
    TextField,
    Slider,
    ProgressBar,
    Canvas,
    ListBox,
    Timer
};

// The edges of the content area a control keeps its distance to.
enum Anchor : unsigned { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };
inline constexpr unsigned AnchorTopLeft = AnchorLeft | AnchorTop;
inline constexpr unsigned AnchorTopLeftRight = AnchorLeft | AnchorTop | AnchorRight;
inline constexpr unsigned AnchorAllEdges = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom;

// The content area of the main window at creation, which is also its minimum.
inline constexpr QSize kDesignContentSize{1130, 570};
// The largest content area the window may take.
inline constexpr QSize kMaximumContentSize{32000, 32000};

struct ControlDesign {
    int creation;     // place in the creation order, from 1
    const char *name; // the control's name, also its object name
    ControlKind kind;
    int page; // page of TabPanel1, from 0; -1 for TabPanel1 itself and the timers
    int left, top, width, height;
    unsigned anchors;
    int focus; // place in the page's keyboard focus order
    // Caption or text; for a pop-up menu its rows and for the tab panel its page
    // captions, separated by '|'; for the list box its column widths, separated
    // by ',' (see DecodeListView::setColumnWidths).
    const char *text;
    // Slider: minimum, maximum, value, arrow step, page step. Progress bar:
    // maximum and value. Timer: value is the period in milliseconds.
    int minimum = 0, maximum = 0, value = 0, step = 0, pageStep = 0;

    QRect rect() const { return QRect(left, top, width, height); }
    // `text` split at `separator` into pop-up rows, page captions or column
    // widths; empty when there is no text.
    QStringList rows(QChar separator = QLatin1Char('|')) const;
};

// The 54 controls in creation order.
std::span<const ControlDesign> controlTable();
// The control of that name; nullptr when there is none.
const ControlDesign *findControlDesign(const QString &name);

// Where a control of design rectangle `design` stands when the content area is
// `area` instead of `designArea`: an edge in `anchors` keeps its distance to the
// same edge of the area. A control anchored on both sides of an axis grows or
// shrinks with the area, one anchored on the far side only moves with it. A size
// never drops below 0.
QRect anchoredRect(const QRect &design, unsigned anchors, const QSize &designArea, const QSize &area);
