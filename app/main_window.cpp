// The main window's construction: window settings, the 54 controls with their
// design values and event bindings, and their placement as the window resizes.

#include "app/main_window.h"

#include "app/control_table.h"
#include "app/handler_guard.h"
#include "app/menu_bar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

// The central widget. Its size is the content area that control positions are
// measured from; it reports every resize so that the controls follow.
class ContentArea : public QWidget {
public:
    explicit ContentArea(std::function<void()> onResize) : m_onResize(std::move(onResize)) {}
    // The window's own size hint is built from this one, so resize(sizeHint()) in the constructor
    // starts the content area at the design size.
    QSize sizeHint() const override { return kDesignContentSize; }

protected:
    // Every resize re-places the controls. The callback is called without a check, so it must be
    // given a callable.
    void resizeEvent(QResizeEvent *) override { m_onResize(); }

private:
    std::function<void()> m_onResize;
};

// Passes chosen events of one control to functions; a function returning true
// consumes the event.
class EventHook : public QObject {
public:
    // The hook is a child of the control, so it is deleted with it, and it filters the control's
    // own events.
    explicit EventHook(QObject *parent) : QObject(parent) { parent->installEventFilter(this); }
    std::map<QEvent::Type, std::function<bool(QEvent *)>> handlers;

protected:
    // Only the parent's events are handled. An event type with no entry, or a handler that returns
    // false, lets the event go on to the control.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != parent())
            return false;
        const auto it = handlers.find(event->type());
        return it != handlers.end() && it->second(event);
    }
};

// Returns the control's existing hook or makes one. Binding Enter, Leave and Wheel on one control
// therefore fills one map instead of installing several filters.
EventHook &hookOf(QWidget *w) {
    for (QObject *child : w->children()) {
        if (auto *h = dynamic_cast<EventHook *>(child))
            return *h;
    }
    return *new EventHook(w);
}

// ---- Event bindings. Each connects one event of one control to one window
// method, run through runHandler under the method's name. ----------------------

template <class C> void bindMouseEnter(Window1 *w, C *c, const char *name, void (Window1::*fn)(C *)) {
    // Returning false hands the Enter event on to the control after the handler has run.
    hookOf(c).handlers[QEvent::Enter] = [=](QEvent *) {
        runHandler(name, [&] { (w->*fn)(c); });
        return false;
    };
}

template <class C> void bindMouseExit(Window1 *w, C *c, const char *name, void (Window1::*fn)(C *)) {
    hookOf(c).handlers[QEvent::Leave] = [=](QEvent *) {
        runHandler(name, [&] { (w->*fn)(c); });
        return false;
    };
}

// Canvas widgets report enter and exit through their own callbacks, so these overloads set those
// callbacks instead of using an event hook. As exact non-template matches, they are chosen over
// the template for a CanvasWidget.
void bindMouseEnter(Window1 *w, CanvasWidget *c, const char *name, void (Window1::*fn)(CanvasWidget *)) {
    c->onMouseEnter = [=] { runHandler(name, [&] { (w->*fn)(c); }); };
}

void bindMouseExit(Window1 *w, CanvasWidget *c, const char *name, void (Window1::*fn)(CanvasWidget *)) {
    c->onMouseExit = [=] { runHandler(name, [&] { (w->*fn)(c); }); };
}

void bindChange(Window1 *w, QComboBox *c, const char *name, void (Window1::*fn)(QComboBox *)) {
    // The signal's index is ignored; the handler reads the combo box itself. Passing w as the
    // context object disconnects the lambda once the window is destroyed.
    QObject::connect(c, &QComboBox::currentIndexChanged, w, [=] { runHandler(name, [&] { (w->*fn)(c); }); });
}

void bindAction(Window1 *w, QPushButton *c, const char *name, void (Window1::*fn)(QPushButton *)) {
    QObject::connect(c, &QPushButton::clicked, w, [=] { runHandler(name, [&] { (w->*fn)(c); }); });
}

void bindAction(Window1 *w, QCheckBox *c, const char *name, void (Window1::*fn)(QCheckBox *)) {
    // toggled also fires when code changes the checked state. The bindings are made after
    // makeControl has applied the design values, so those settings run no handler.
    QObject::connect(c, &QCheckBox::toggled, w, [=] { runHandler(name, [&] { (w->*fn)(c); }); });
}

void bindAction(Window1 *w, QTimer *c, const char *name, void (Window1::*fn)(QTimer *)) {
    // The timer repeats (makeControl sets it to not single-shot), so this handler runs on every
    // interval once the timer is started.
    QObject::connect(c, &QTimer::timeout, w, [=] { runHandler(name, [&] { (w->*fn)(c); }); });
}

void bindTextChange(Window1 *w, QLineEdit *c, const char *name, void (Window1::*fn)(QLineEdit *)) {
    // textChanged fires for setText from code as well as for typing, so a handler that writes its
    // own field runs again.
    QObject::connect(c, &QLineEdit::textChanged, w, [=] { runHandler(name, [&] { (w->*fn)(c); }); });
}

void bindValueChanged(Window1 *w, QSlider *c, const char *name, void (Window1::*fn)(QSlider *)) {
    // With tracking off, this fires when the knob is released. It also fires for any setValue,
    // including one made from the wheel handler.
    QObject::connect(c, &QSlider::valueChanged, w, [=] { runHandler(name, [&] { (w->*fn)(c); }); });
}

// Wheel steps are whole notches (120 eighths of a degree); partial steps of fine
// wheels and touch pads add up until they make one. Qt reports turning away from
// the user as positive, the handler wants steps toward the user positive. The
// event is always consumed, so the slider never moves by its own wheel handling
// on top of what the handler does.
void bindMouseWheel(Window1 *w, QSlider *c, const char *name,
                    bool (Window1::*fn)(QSlider *, int64_t, int64_t, int64_t, int64_t)) {
    // Shared, so every copy of the stored lambda keeps the same remainder; it starts at (0, 0).
    auto rest = std::make_shared<QPoint>();
    hookOf(c).handlers[QEvent::Wheel] = [=](QEvent *e) {
        auto *we = static_cast<QWheelEvent *>(e);
        *rest += we->angleDelta();
        // Integer division truncates toward zero, so a part notch of either sign is kept. For
        // example, y deltas of 60 then 90 sum to 150, giving dy 1 with 30 left over; a sum of -150
        // gives dy -1 with -30 left.
        const int dx = rest->x() / 120, dy = rest->y() / 120;
        *rest -= QPoint(dx * 120, dy * 120);
        if (dx != 0 || dy != 0) {
            const QPoint p = we->position().toPoint();
            // The position is in the slider's coordinates, truncated to whole pixels. The
            // handler's Boolean result is discarded.
            runHandler(name, [&] { return (w->*fn)(c, p.x(), p.y(), -dx, -dy); });
        }
        return true;
    };
}

void bindPaint(Window1 *w, CanvasWidget *c, const char *name,
               void (Window1::*fn)(CanvasWidget *, Surface &)) {
    c->onPaint = [=](Surface &g) { runHandler(name, [&] { (w->*fn)(c, g); }); };
}

void bindMouseMove(Window1 *w, CanvasWidget *c, const char *name,
                   void (Window1::*fn)(CanvasWidget *, int64_t, int64_t)) {
    c->onMouseMove = [=](int x, int y) { runHandler(name, [&] { (w->*fn)(c, x, y); }); };
}

void bindMouseDrag(Window1 *w, CanvasWidget *c, const char *name,
                   void (Window1::*fn)(CanvasWidget *, int64_t, int64_t)) {
    c->onMouseDrag = [=](int x, int y) { runHandler(name, [&] { (w->*fn)(c, x, y); }); };
}

void bindMouseDown(Window1 *w, CanvasWidget *c, const char *name,
                   bool (Window1::*fn)(CanvasWidget *, int64_t, int64_t)) {
    // The handler's result goes back to the canvas; runHandler yields false when the handler
    // fails.
    c->onMouseDown = [=](int x, int y) { return runHandler(name, [&] { return (w->*fn)(c, x, y); }); };
}

// Binds event E of control C to the window method C_E.
#define TOLVANE_BIND(control, event)                                                                         \
    bind##event(this, control, #control "_" #event, &Window1::control##_##event)
// Records the open handler of control C; they run once all controls exist.
#define TOLVANE_BIND_OPEN(control)                                                                           \
    m_openHandlers.emplace_back(#control "_Open", [this] { control##_Open(control); })

// Resets the settings all controls share before applyDesign sets the ones for each kind.
void setCommonDesign(QWidget *w) {
    w->setVisible(true);
    w->setEnabled(true);
    w->setToolTip(QString());
}

} // namespace

// ---- Construction -----------------------------------------------------------

Window1::Window1(QWidget *parent) : QMainWindow(parent) {
    // Layout comes first because it creates m_content, which parentFor and placeControls need. The
    // open handlers run only once every control and menu exists, so they may use any of them. The
    // maximum size is carried after activate(), once the layout has given the window its minimum.
    Layout();
    CreateControls();
    AddMenuHandlers();
    runOpenHandlers();
    resize(sizeHint());
    layout()->activate();
    carryMaximumSize();
}

Window1::~Window1() = default;

void Window1::Layout() {
    // The menu bar is parented to the window and owned by it.
    setMenuBar(new MainMenuBar(this));
    setWindowTitle(QStringLiteral("Tolvane"));
    // The callback may run before any control exists; placeControls then walks an empty m_placed.
    m_content = new ContentArea([this] { placeControls(); });
    m_content->setObjectName(QStringLiteral("ContentArea"));
    // The limits are on the content area so that a menu bar above it does not
    // eat into the design size.
    m_content->setMinimumSize(kDesignContentSize);
    // The design size is the minimum, so the window never shrinks below the layout the control
    // positions assume.
    m_content->setMaximumSize(kMaximumContentSize);
    setCentralWidget(m_content);
}

void Window1::CreateControls() {
    // Control creation is split across two functions. TabPanel1 must be made before any control
    // whose design names a page, or parentFor throws. Focus order and placement need every
    // control, so they come last.
    _CreateControls0();
    _CreateControls1();
    setFocusOrder();
    placeControls();
}

void Window1::_CreateControls0() {
    // TabPanel1 is created first so that its sheets exist for every later control placed on a
    // page.
    TabPanel1 = makeControl<QTabWidget>("TabPanel1");
    Canvas1 = makeControl<CanvasWidget>("Canvas1");
    TOLVANE_BIND(Canvas1, Paint);
    TOLVANE_BIND(Canvas1, MouseMove);
    TOLVANE_BIND(Canvas1, MouseDrag);
    TOLVANE_BIND(Canvas1, MouseDown);
    TOLVANE_BIND(Canvas1, MouseExit);
    LabelSondeID = makeControl<QLabel>("LabelSondeID");
    LabelSondeFrame = makeControl<QLabel>("LabelSondeFrame");
    LabelSondeTime = makeControl<QLabel>("LabelSondeTime");
    LabelSondeLongitude = makeControl<QLabel>("LabelSondeLongitude");
    LabelSondeLatitude = makeControl<QLabel>("LabelSondeLatitude");
    LabelSondeHeight = makeControl<QLabel>("LabelSondeHeight");
    LabelSondeDistance = makeControl<QLabel>("LabelSondeDistance");
    LabelSondeDirection = makeControl<QLabel>("LabelSondeDirection");
    LabelSondeElevation = makeControl<QLabel>("LabelSondeElevation");
    LabelSondeVelocityH = makeControl<QLabel>("LabelSondeVelocityH");
    LabelSondeVelocityD = makeControl<QLabel>("LabelSondeVelocityD");
    LabelSondeVelocityV = makeControl<QLabel>("LabelSondeVelocityV");
    LabelStatus = makeControl<QLabel>("LabelStatus");
    Canvas2 = makeControl<CanvasWidget>("Canvas2");
    TOLVANE_BIND(Canvas2, Paint);
    // Only recorded here; runOpenHandlers runs it once all controls exist.
    TOLVANE_BIND_OPEN(Canvas2);
    TOLVANE_BIND(Canvas2, MouseExit);
    TOLVANE_BIND(Canvas2, MouseMove);
    PopupMenuSource = makeControl<QComboBox>("PopupMenuSource");
    TOLVANE_BIND(PopupMenuSource, Change);
    TOLVANE_BIND(PopupMenuSource, MouseExit);
    TOLVANE_BIND(PopupMenuSource, MouseEnter);
    PushButtonStart = makeControl<QPushButton>("PushButtonStart");
    TOLVANE_BIND(PushButtonStart, Action);
    TOLVANE_BIND(PushButtonStart, MouseExit);
    TOLVANE_BIND(PushButtonStart, MouseEnter);
    PushButtonStop = makeControl<QPushButton>("PushButtonStop");
    TOLVANE_BIND(PushButtonStop, Action);
    TOLVANE_BIND(PushButtonStop, MouseExit);
    TOLVANE_BIND(PushButtonStop, MouseEnter);
    CanvasDemod = makeControl<CanvasWidget>("CanvasDemod");
    TOLVANE_BIND(CanvasDemod, Paint);
    TOLVANE_BIND(CanvasDemod, MouseExit);
    TOLVANE_BIND(CanvasDemod, MouseEnter);
    VolumeProgressBar = makeControl<QProgressBar>("VolumeProgressBar");
    TOLVANE_BIND(VolumeProgressBar, MouseEnter);
    TOLVANE_BIND(VolumeProgressBar, MouseExit);
    InputGainSlider = makeControl<QSlider>("InputGainSlider");
    TOLVANE_BIND(InputGainSlider, MouseEnter);
    TOLVANE_BIND(InputGainSlider, ValueChanged);
    TOLVANE_BIND(InputGainSlider, MouseWheel);
    TOLVANE_BIND(InputGainSlider, MouseExit);
    Label2 = makeControl<QLabel>("Label2");
    Label3 = makeControl<QLabel>("Label3");
    PopupMenuDecodeMethod = makeControl<QComboBox>("PopupMenuDecodeMethod");
    TOLVANE_BIND(PopupMenuDecodeMethod, Change);
    TOLVANE_BIND(PopupMenuDecodeMethod, MouseExit);
    TOLVANE_BIND(PopupMenuDecodeMethod, MouseEnter);
    CheckBoxAutoThreshold = makeControl<QCheckBox>("CheckBoxAutoThreshold");
    TOLVANE_BIND(CheckBoxAutoThreshold, Action);
    TOLVANE_BIND(CheckBoxAutoThreshold, MouseExit);
    TOLVANE_BIND(CheckBoxAutoThreshold, MouseEnter);
    TextFieldThreshold = makeControl<QLineEdit>("TextFieldThreshold");
    TOLVANE_BIND(TextFieldThreshold, TextChange);
    TOLVANE_BIND(TextFieldThreshold, MouseExit);
    TOLVANE_BIND(TextFieldThreshold, MouseEnter);
    TextFieldMark2SamplesPerBit = makeControl<QLineEdit>("TextFieldMark2SamplesPerBit");
    TOLVANE_BIND(TextFieldMark2SamplesPerBit, TextChange);
    TOLVANE_BIND(TextFieldMark2SamplesPerBit, MouseExit);
    TOLVANE_BIND(TextFieldMark2SamplesPerBit, MouseEnter);
    CheckBoxInvert = makeControl<QCheckBox>("CheckBoxInvert");
    TOLVANE_BIND(CheckBoxInvert, Action);
    TOLVANE_BIND(CheckBoxInvert, MouseExit);
    TOLVANE_BIND(CheckBoxInvert, MouseEnter);
    CheckBoxUseBad = makeControl<QCheckBox>("CheckBoxUseBad");
    TOLVANE_BIND(CheckBoxUseBad, Action);
    TOLVANE_BIND(CheckBoxUseBad, MouseExit);
    TOLVANE_BIND(CheckBoxUseBad, MouseEnter);
}

void Window1::_CreateControls1() {
    LabelPatternSamples = makeControl<QLabel>("LabelPatternSamples");
    LabelMark2Status = makeControl<QLabel>("LabelMark2Status");
    PushButtonResetStats = makeControl<QPushButton>("PushButtonResetStats");
    TOLVANE_BIND(PushButtonResetStats, Action);
    TOLVANE_BIND(PushButtonResetStats, MouseExit);
    TOLVANE_BIND(PushButtonResetStats, MouseEnter);
    ListboxDecodes = makeControl<DecodeListView>("ListboxDecodes");
    TOLVANE_BIND_OPEN(ListboxDecodes);
    Label5 = makeControl<QLabel>("Label5");
    PopupMenuRadiosondeType = makeControl<QComboBox>("PopupMenuRadiosondeType");
    TOLVANE_BIND(PopupMenuRadiosondeType, Change);
    TOLVANE_BIND(PopupMenuRadiosondeType, MouseExit);
    TOLVANE_BIND(PopupMenuRadiosondeType, MouseEnter);
    LabelDemodulator = makeControl<QLabel>("LabelDemodulator");
    LabelThreshold = makeControl<QLabel>("LabelThreshold");
    Label7 = makeControl<QLabel>("Label7");
    Label8 = makeControl<QLabel>("Label8");
    Label6 = makeControl<QLabel>("Label6");
    Label9 = makeControl<QLabel>("Label9");
    TextFieldLatitude = makeControl<QLineEdit>("TextFieldLatitude");
    TOLVANE_BIND(TextFieldLatitude, TextChange);
    TOLVANE_BIND(TextFieldLatitude, MouseExit);
    TOLVANE_BIND(TextFieldLatitude, MouseEnter);
    TextFieldLongitude = makeControl<QLineEdit>("TextFieldLongitude");
    TOLVANE_BIND(TextFieldLongitude, TextChange);
    TOLVANE_BIND(TextFieldLongitude, MouseExit);
    TOLVANE_BIND(TextFieldLongitude, MouseEnter);
    TextFieldAltitude = makeControl<QLineEdit>("TextFieldAltitude");
    TOLVANE_BIND(TextFieldAltitude, TextChange);
    TOLVANE_BIND(TextFieldAltitude, MouseExit);
    TOLVANE_BIND(TextFieldAltitude, MouseEnter);
    LabelUtcTime = makeControl<QLabel>("LabelUtcTime");
    Label1 = makeControl<QLabel>("Label1");
    TextFieldMaxDistance = makeControl<QLineEdit>("TextFieldMaxDistance");
    TOLVANE_BIND(TextFieldMaxDistance, TextChange);
    TOLVANE_BIND(TextFieldMaxDistance, MouseExit);
    TOLVANE_BIND(TextFieldMaxDistance, MouseEnter);
    Label10 = makeControl<QLabel>("Label10");
    TextFieldMaxAltitude = makeControl<QLineEdit>("TextFieldMaxAltitude");
    TOLVANE_BIND(TextFieldMaxAltitude, TextChange);
    TOLVANE_BIND(TextFieldMaxAltitude, MouseExit);
    TOLVANE_BIND(TextFieldMaxAltitude, MouseEnter);
    Canvas3 = makeControl<CanvasWidget>("Canvas3");
    TOLVANE_BIND_OPEN(Canvas3);
    TOLVANE_BIND(Canvas3, Paint);
    TOLVANE_BIND(Canvas3, MouseExit);
    TOLVANE_BIND(Canvas3, MouseMove);
    // Timers are created stopped; StartTimers starts them later, so no tick runs during
    // construction.
    Timer1 = makeControl<QTimer>("Timer1");
    TOLVANE_BIND(Timer1, Action);
    Timer2 = makeControl<QTimer>("Timer2");
    TOLVANE_BIND(Timer2, Action);
    Timer3 = makeControl<QTimer>("Timer3");
    TOLVANE_BIND(Timer3, Action);
}

void Window1::runOpenHandlers() {
    // The handlers run in the order recorded: Canvas2, ListboxDecodes, Canvas3. Each goes through
    // runHandler, so a failing one is reported and the rest still run.
    for (const auto &[name, body] : m_openHandlers)
        runHandler(name, body);
}

// ---- Creating one control -----------------------------------------------------

template <class W> W *Window1::makeControl(const char *name) {
    // A control name without design values is a programming error; the logic_error leaves the
    // constructor.
    const ControlDesign *design = findControlDesign(QString::fromUtf8(name));
    if (!design)
        throw std::logic_error(std::string("no design values for control ") + name);
    W *c;
    // A timer takes only its interval, in milliseconds, from design->value. It is not a widget, so
    // it is owned by the window and never styled, parented to a sheet or placed.
    if constexpr (std::is_same_v<W, QTimer>) {
        c = new QTimer(this);
        c->setSingleShot(false);
        c->setInterval(design->value);
    } else {
        if constexpr (std::is_same_v<W, DecodeListView>)
            c = new DecodeListView(static_cast<int>(design->rows(',').size()), parentFor(*design));
        else
            c = new W(parentFor(*design));
        applyDesign(c, *design);
        // The design pointer is kept and read again on every resize, so it must stay valid for the
        // window's lifetime.
        m_placed.push_back({c, design});
    }
    // The object name is what control() and findChild look controls up by.
    c->setObjectName(QString::fromUtf8(name));
    return c;
}

QWidget *Window1::parentFor(const ControlDesign &design) const {
    // A negative page puts the control straight on the content area, outside the tab panel.
    if (design.page < 0)
        return m_content;
    // The page must index a sheet already made, that is one of TabPanel1's tabs created earlier.
    if (design.page >= static_cast<int>(m_sheets.size()))
        throw std::logic_error(std::string("no page for control ") + design.name);
    return m_sheets[static_cast<size_t>(design.page)];
}

void Window1::applyDesign(QWidget *w, const ControlDesign &design) {
    // This is only the design rectangle. placeControls later replaces it with the anchored one for
    // the current area size.
    w->setGeometry(design.rect());
    setCommonDesign(w);
    switch (design.kind) {
    case ControlKind::TabPanel: {
        auto *tabs = static_cast<QTabWidget *>(w);
        tabs->setDocumentMode(false);
        tabs->setUsesScrollButtons(false);
        // Each page holds a sheet the size of the content area, placed so that
        // its origin is the content area's origin: the controls of a page are
        // positioned in content-area coordinates whatever the tab bar's height.
        for (const QString &caption : design.rows()) {
            // addTab makes the tab widget the owner of the page.
            auto *page = new QWidget;
            tabs->addTab(page, caption);
            // The sheet is a plain child of the page with no layout; placeSheets alone sets its
            // geometry.
            auto *sheet = new QWidget(page);
            sheet->setObjectName(QStringLiteral("Sheet") + caption);
            // Sheets are pushed in tab order, so m_sheets[i] belongs to tab i and to controls
            // whose design page is i.
            m_sheets.push_back(sheet);
        }
        tabs->setCurrentIndex(0);
        // The stack holding the pages is watched so that eventFilter can re-place the sheets
        // whenever the page area moves, resizes or appears.
        if (auto *stack = tabs->findChild<QStackedWidget *>())
            stack->installEventFilter(this);
        break;
    }
    case ControlKind::Label: {
        auto *l = static_cast<QLabel *>(w);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setWordWrap(false);
        l->setTextInteractionFlags(Qt::NoTextInteraction);
        l->setAutoFillBackground(false);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(pal);
        // Design text is UTF-8 and is shown as plain text.
        l->setText(QString::fromUtf8(design.text));
        break;
    }
    case ControlKind::PushButton: {
        auto *b = static_cast<QPushButton *>(w);
        b->setText(QString::fromUtf8(design.text));
        b->setAutoDefault(false);
        b->setDefault(false);
        break;
    }
    case ControlKind::PopupMenu: {
        auto *p = static_cast<QComboBox *>(w);
        p->setEditable(false);
        p->addItems(design.rows());
        // With no items, the index is -1 (nothing selected); otherwise the first item is selected.
        // This happens before binding, so no Change handler runs.
        p->setCurrentIndex(p->count() > 0 ? 0 : -1);
        break;
    }
    case ControlKind::CheckBox: {
        auto *b = static_cast<QCheckBox *>(w);
        b->setText(QString::fromUtf8(design.text));
        b->setChecked(false);
        break;
    }
    case ControlKind::TextField: {
        auto *f = static_cast<QLineEdit *>(w);
        f->setFrame(true);
        f->setEchoMode(QLineEdit::Normal);
        f->setReadOnly(false);
        QPalette pal = f->palette();
        pal.setColor(QPalette::Text, Qt::black);
        pal.setColor(QPalette::Base, Qt::white);
        f->setPalette(pal);
        f->setText(QString::fromUtf8(design.text));
        break;
    }
    case ControlKind::Slider: {
        auto *s = static_cast<QSlider *>(w);
        s->setOrientation(Qt::Horizontal);
        s->setTickPosition(QSlider::NoTicks);
        // The value changes when the knob is let go, not while it is dragged.
        s->setTracking(false);
        // The range is set before the value because setValue clamps to the current range.
        s->setRange(design.minimum, design.maximum);
        s->setSingleStep(design.step);
        s->setPageStep(design.pageStep);
        s->setValue(design.value);
        break;
    }
    case ControlKind::ProgressBar: {
        auto *p = static_cast<QProgressBar *>(w);
        // The minimum is fixed at 0; only the maximum comes from the design.
        p->setRange(0, design.maximum);
        p->setValue(design.value);
        p->setTextVisible(false);
        break;
    }
    case ControlKind::Canvas:
        // NoFocus also keeps canvases out of the tab chain that setFocusOrder builds.
        w->setFocusPolicy(Qt::NoFocus);
        w->setAutoFillBackground(false);
        break;
    case ControlKind::ListBox: {
        auto *l = static_cast<DecodeListView *>(w);
        // The column widths come from the design text.
        l->setColumnWidths(QString::fromUtf8(design.text));
        break;
    }
    case ControlKind::Timer:
        break;
    }
}

// ---- Placement -------------------------------------------------------------------

void Window1::placeControls() {
    // Returns while the content area does not yet exist.
    if (!m_content)
        return;
    const QSize area = m_content->size();
    for (const Placed &p : m_placed)
        p.widget->setGeometry(anchoredRect(p.design->rect(), p.design->anchors, kDesignContentSize, area));
    // Sheets come after the controls because the tab panel's new geometry decides where its pages
    // sit.
    placeSheets();
}

void Window1::placeSheets() {
    if (!m_content || !TabPanel1)
        return;
    // Bounded by both counts, so a tab without a sheet or a sheet without a tab is skipped.
    for (int i = 0; i < TabPanel1->count() && i < static_cast<int>(m_sheets.size()); ++i) {
        QWidget *page = TabPanel1->widget(i);
        m_sheets[static_cast<size_t>(i)]->setGeometry(
            QRect(-page->mapTo(m_content, QPoint(0, 0)), m_content->size()));
    }
}

bool Window1::eventFilter(QObject *watched, QEvent *event) {
    // The tab panel lays out its page area on show and resize; the sheets follow.
    if (TabPanel1 && watched->parent() == TabPanel1 &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeSheets();
    // The event is always passed on; the sheets are only re-placed, never consuming it.
    return QMainWindow::eventFilter(watched, event);
}

// The window's own limits are the content area's plus the menu bar above it.
// Qt's main-window layout hands the window its minimum but not its maximum, so
// the maximum is set here, once the layout has set the minimum, and the window
// system is told both.
void Window1::carryMaximumSize() {
    // Adds the window's overhead beyond the content (the menu bar) to the content maximum. Say the
    // minimum is 20 pixels taller than the design content size: the maximum becomes
    // kMaximumContentSize plus 20 in height.
    setMaximumSize(kMaximumContentSize + (minimumSize() - kDesignContentSize));
}

bool Window1::event(QEvent *event) {
    // The base class handles the event first, so a LayoutRequest has already updated the minimum
    // before it is carried over.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::LayoutRequest)
        carryMaximumSize();
    return handled;
}

void Window1::setFocusOrder() {
    // Tab order is chained only within each page. Controls on the content area itself (page below
    // 0) are not ordered here.
    for (int page = 0; page < static_cast<int>(m_sheets.size()); ++page) {
        std::vector<const Placed *> onPage;
        for (const Placed &p : m_placed) {
            if (p.design->page == page && p.widget->focusPolicy() != Qt::NoFocus)
                onPage.push_back(&p);
        }
        // stable_sort keeps creation order among controls with equal focus values.
        std::stable_sort(onPage.begin(), onPage.end(), [](const Placed *a, const Placed *b) {
            return a->design->focus < b->design->focus;
        });
        for (size_t i = 1; i < onPage.size(); ++i)
            QWidget::setTabOrder(onPage[i - 1]->widget, onPage[i]->widget);
    }
}

QObject *Window1::control(const QString &name) const {
    // Only names with design values count, so other named children such as the sheets or the
    // content area are never returned.
    if (!findControlDesign(name))
        return nullptr;
    // findChild searches recursively, so controls nested in the sheets of tab pages are found too.
    return findChild<QObject *>(name);
}

// ---- Window events -------------------------------------------------------------

void Window1::closeEvent(QCloseEvent *event) {
    // false marks a close of the window, not a quit of the application. If the handler fails,
    // runHandler gives false and the close goes ahead.
    const bool refuse = runHandler("Event_CancelClose", [&] { return Event_CancelClose(false); });
    if (refuse)
        event->ignore();
    else
        event->accept();
}
