#pragma once
// The main window. Besides its 54 controls it holds the whole decoding state: the
// decode records and received lines, the track, the launch, burst and landing
// positions, the map view's centre and scale, the sound devices, the buffers
// shared with the decoder engine, the WAVE-file state, the two flight graphs with
// their series and the picture last drawn on each canvas. Its methods belong to
// several subsystems; each section below names the file that holds its bodies.
//
// Construction (main_window.cpp): Layout(), CreateControls() (which sets every
// control's design values before binding its events, so that creating the window
// runs no handler), AddMenuHandlers(), then the open handlers of Canvas2,
// ListboxDecodes and Canvas3. Event_Open() is run by mainWindow() afterwards.
// Every bound handler runs through runHandler() (handler_guard.h).

#include "app/canvas_widget.h"
#include "app/decode_list.h"
#include "app/prefs_file.h"
#include "app/sound_device.h"
#include "decode/decodes_class.h"
#include "decode/flight_tracker.h"
#include "decode/map_point.h"
#include "draw/drawing.h"
#include "engine/engine_link.h"

#include <QByteArray>
#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class DecodeFileStream;
class QAction;
class QCheckBox;
class QComboBox;
class QEvent;
class QFile;
class QFileInfo;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;
class SyslogWindow;
struct ControlDesign;

class GTGraph;
class GTSeries;

class Window1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Window1(QWidget *parent = nullptr);
    ~Window1() override;

    // The decode road's state and logic. The decode and tracking properties
    // below refer into it; declared first so that they can.
    FlightTracker flight;

    // =====================================================================
    // Stored state, in declaration order. Arrays exist, empty, from creation;
    // objects are null until a subsystem makes them.
    // =====================================================================
    int64_t zoomLevel = 0;               // carried through the preferences file only
    int64_t mapScrollX = 0;              // carried through the preferences file only
    int64_t mapScrollY = 0;              // carried through the preferences file only
    std::shared_ptr<QFile> ReadStream;   // WAVE file being fed to the engine, open from byte 0
    std::shared_ptr<QByteArray> textBuf; // 50,000-byte buffer the engine copies decode text into
    std::vector<DecodesPtr> &decodes = flight.decodes; // every decode record since the last reset
    std::shared_ptr<QFileInfo> decodingFile;           // file chosen by the last Open WAVE File
    GTGraphPtr &grafThing1 = flight.altitudeGraph;     // altitude graph ("Altitude" page)
    GTSeriesPtr &aSeries = flight.altitudeSeries;      // (frame, height) per track point
    int64_t &lastGoodFrameNumber = flight.lastGoodFrameNumber;
    double &lastHeight = flight.lastHeight;
    int64_t &lastFrameNumber = flight.lastFrameNumber;
    double &burstLat = flight.burstLat;
    double &burstLon = flight.burstLon;
    double &launchLat = flight.launchLat;
    double &launchLon = flight.launchLon;
    double &landingLat = flight.landingLat;
    double &landingLon = flight.landingLon;
    double &peakHeight = flight.peakHeight;
    std::vector<SoundDevicePtr> soundDevices;  // the engine's audio devices, in its order
    std::vector<int64_t> soundInputDeviceIDs;  // indexes into soundDevices, one per PopupMenuSource row
    std::vector<int64_t> soundOutputDeviceIDs; // indexes into soundDevices of output devices
    QString defaultSoundInputDevice;           // saved in the preferences file
    // The bytes of defaultSoundInputDevice as read from the preferences file or
    // the engine when they are not valid UTF-8 (the text only shows them), so
    // that they are saved back unchanged; empty for a valid name.
    QByteArray defaultSoundInputDeviceBytes;
    bool isRunning = false; // live decoding is on
    int64_t audioNumChannels = 0;
    int64_t audioSampleRate = 0;
    int64_t audioBitSize = 0;
    // The 100,000-byte buffer lent to the engine's thread, which writes the
    // demodulator display samples into it. It points at process-lifetime storage
    // (demodulatorDisplayBuffer()), never at memory the window owns.
    char *demodDisplayMB = nullptr;
    QStringList &decodeLines = flight.decodeLines; // every line received or loaded since the last reset
    bool decodingAFile = false;                    // a WAVE file is being fed
    double centerLat = 0;                          // map centre, degrees
    double centerLon = 0;
    double mapScale = 0; // pixels per 360 degrees of longitude
    int64_t lastDragX = 0;
    int64_t lastDragY = 0;
    std::shared_ptr<DecodeFileStream> decodesStream;        // decode file being loaded, read line by line
    std::vector<MapPointPtr> &mapPoints = flight.mapPoints; // the track, in arrival order
    double &lastGoodHeight = flight.lastGoodHeight;
    std::shared_ptr<GTGraph> grafThing2;             // vertical-velocity graph ("Ascent" page)
    GTSeriesPtr &ascentSeries = flight.ascentSeries; // (frame, vertical velocity) per track point
    int64_t &burstFrame = flight.burstFrame;
    std::shared_ptr<Picture> mapPicture;      // last paint of Canvas1
    std::shared_ptr<Picture> altitudePicture; // last paint of Canvas2
    std::shared_ptr<Picture> ascentPicture;   // last paint of Canvas3
    std::shared_ptr<Picture> demodPicture;    // last paint of CanvasDemod
    int64_t &lastDecodeUniqueNumber =
        flight.lastDecodeUniqueNumber; // running number of list rows, never reset

    // =====================================================================
    // Controls, in creation order (main_window.cpp creates them).
    // =====================================================================
    QTabWidget *TabPanel1 = nullptr; // currentIndex(): 0 General, 1 History, 2 Map, 3 Altitude, 4 Ascent
    CanvasWidget *Canvas1 = nullptr; // the map
    QLabel *LabelSondeID = nullptr;
    QLabel *LabelSondeFrame = nullptr;
    QLabel *LabelSondeTime = nullptr;
    QLabel *LabelSondeLongitude = nullptr;
    QLabel *LabelSondeLatitude = nullptr;
    QLabel *LabelSondeHeight = nullptr;
    QLabel *LabelSondeDistance = nullptr;
    QLabel *LabelSondeDirection = nullptr;
    QLabel *LabelSondeElevation = nullptr;
    QLabel *LabelSondeVelocityH = nullptr;
    QLabel *LabelSondeVelocityD = nullptr;
    QLabel *LabelSondeVelocityV = nullptr;
    QLabel *LabelStatus = nullptr;
    CanvasWidget *Canvas2 = nullptr; // the altitude plot
    QComboBox *PopupMenuSource = nullptr;
    QPushButton *PushButtonStart = nullptr;
    QPushButton *PushButtonStop = nullptr;
    CanvasWidget *CanvasDemod = nullptr; // the demodulator display
    QProgressBar *VolumeProgressBar = nullptr;
    QSlider *InputGainSlider = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *PopupMenuDecodeMethod = nullptr;
    QCheckBox *CheckBoxAutoThreshold = nullptr;
    QLineEdit *TextFieldThreshold = nullptr;
    QLineEdit *TextFieldMark2SamplesPerBit = nullptr;
    QCheckBox *CheckBoxInvert = nullptr;
    QCheckBox *CheckBoxUseBad = nullptr;
    QLabel *LabelPatternSamples = nullptr;
    QLabel *LabelMark2Status = nullptr;
    QPushButton *PushButtonResetStats = nullptr;
    DecodeListView *ListboxDecodes = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *PopupMenuRadiosondeType = nullptr;
    QLabel *LabelDemodulator = nullptr;
    QLabel *LabelThreshold = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *TextFieldLatitude = nullptr;
    QLineEdit *TextFieldLongitude = nullptr;
    QLineEdit *TextFieldAltitude = nullptr;
    QLabel *LabelUtcTime = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *TextFieldMaxDistance = nullptr;
    QLabel *Label10 = nullptr;
    QLineEdit *TextFieldMaxAltitude = nullptr;
    CanvasWidget *Canvas3 = nullptr; // the vertical-velocity plot
    QTimer *Timer1 = nullptr;        // 25 ms: decode-file lines, engine poll, WAVE feed
    QTimer *Timer2 = nullptr;        // 1000 ms: repaint map and plots
    QTimer *Timer3 = nullptr;        // 500 ms: demodulator display, Mark IIa status, controls by mode, clock

    // The content area: the central widget, parent of TabPanel1.
    QWidget *contentArea() const { return m_content; }
    // The control of that name (a widget or a timer); nullptr when there is none.
    QObject *control(const QString &name) const;

    // =====================================================================
    // Decode line and decode record (window_decode.cpp)
    // =====================================================================
    void ProcessDecodeText(const QString &text);
    void ProcessDecodeLine(const QString &line);

    // =====================================================================
    // Flight tracking (window_decode.cpp)
    // =====================================================================
    void ListboxDecodes_Open(DecodeListView *listbox);
    void AddDecodeToList(const DecodesPtr &d);

    // =====================================================================
    // Decode files, clear and delete (window_decode.cpp)
    // =====================================================================
    bool _FileOpenDecodes_Action();
    bool _EditClearDecodes_Action();
    bool _FileSaveDecodes_Action();
    bool _EditDeleteMessage_Action();
    void OpenDecodeFile(const QString &path);
    void ResetVariables();
    // An empty path means no file was chosen.
    void SaveDecodes(const QString &path);
    void DoneLoadingDecodes();
    void LoadDecodeFileLines();

    // =====================================================================
    // Main loop timers (window_engine.cpp)
    // =====================================================================
    void Timer1_Action(QTimer *timer);
    void Timer2_Action(QTimer *timer);
    void Timer3_Action(QTimer *timer);

    // =====================================================================
    // WAVE-file decoding (window_engine.cpp)
    // =====================================================================
    bool _FileOpenWAVEFile_Action();
    bool _FileStopDecodingFile_Action();
    // The WAVE feed step of the 25 ms tick: at most one chunk of the file being decoded.
    void FeedWaveFileChunk();

    // =====================================================================
    // Engine log window (window_engine.cpp)
    // =====================================================================
    // The engine log window, created hidden on the first call (the end of the
    // first WAVE file decoded); from then on it polls engine() once a second.
    SyslogWindow &syslogWindow();
    // The engine log window, or null while it does not exist.
    SyslogWindow *existingSyslogWindow() const { return m_syslogWindow; }

    // =====================================================================
    // Live audio input and demodulator display (window_engine.cpp)
    // =====================================================================
    void PopupMenuSource_Change(QComboBox *popup);
    void PushButtonStart_Action(QPushButton *button);
    void PushButtonStop_Action(QPushButton *button);
    void CanvasDemod_Paint(CanvasWidget *canvas, Surface &g);
    void InputGainSlider_ValueChanged(QSlider *slider);
    // dx, dy: wheel steps, positive to the right and toward the user. Returns
    // false; the window never passes the wheel on to the slider whatever it returns.
    bool InputGainSlider_MouseWheel(QSlider *slider, int64_t x, int64_t y, int64_t dx, int64_t dy);
    void InitSoundInput();
    void SetInputGainLevel(double gain);

    // =====================================================================
    // Receiver settings (window_engine.cpp)
    // =====================================================================
    void PopupMenuDecodeMethod_Change(QComboBox *popup);
    void CheckBoxAutoThreshold_Action(QCheckBox *box);
    void TextFieldThreshold_TextChange(QLineEdit *field);
    void TextFieldMark2SamplesPerBit_TextChange(QLineEdit *field);
    void CheckBoxInvert_Action(QCheckBox *box);
    void CheckBoxUseBad_Action(QCheckBox *box);
    void PushButtonResetStats_Action(QPushButton *button);
    void PopupMenuRadiosondeType_Change(QComboBox *popup);
    void TextFieldLatitude_TextChange(QLineEdit *field);
    void TextFieldLongitude_TextChange(QLineEdit *field);
    void TextFieldAltitude_TextChange(QLineEdit *field);
    void TextFieldMaxDistance_TextChange(QLineEdit *field);
    void TextFieldMaxAltitude_TextChange(QLineEdit *field);
    void SetTheRadioSondeType(int64_t type);
    void SetMark2Settings();
    void GetMark2Status();
    void ResetMark2GoodPadCount();
    void ShowHideMark2Controls(bool show);
    void SetOurLocation();

    // =====================================================================
    // Engine link (window_engine.cpp)
    // =====================================================================
    // The decoder engine every engine call of the window goes to: the installed
    // engine library, unless setEngine() handed the window another engine.
    DecoderEngine &engine();
    // Makes the window call `engine` (not owned; it must outlive the window).
    // Tests pass a FakeEngine before Event_Open.
    void setEngine(DecoderEngine *engine);
    // Enables PushButtonStart, PushButtonStop, FileStopDecodingFile and
    // FileOpenWAVEFile for the decoding mode that decodingAFile and isRunning
    // give. The 500 ms tick runs it; code that changes either flag calls it
    // right after, so that no button or shortcut acts on a stale mode.
    void ApplyModeEnabling();
    // Starts the three timers. mainWindow() calls it once Event_Open has
    // finished, so that no tick runs before the engine has its settings.
    void StartTimers();

    // =====================================================================
    // Start-up and quit (window_start.cpp)
    // =====================================================================
    void Event_Open();
    // The close query: returns true to refuse the close.
    bool Event_CancelClose(bool appQuitting);

    // =====================================================================
    // Preferences file (window_start.cpp)
    // =====================================================================
    void ReadPrefs();
    void WritePrefs();
    // Where ReadPrefs and WritePrefs find the file; tests point it elsewhere.
    QString prefsPath = prefs_file::defaultPath();

    // =====================================================================
    // Window object and layout (main_window.cpp)
    // =====================================================================
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();

    // =====================================================================
    // Hover help (window_menus.cpp)
    // =====================================================================
    void PopupMenuSource_MouseEnter(QComboBox *c);
    void PopupMenuSource_MouseExit(QComboBox *c);
    void PushButtonStart_MouseEnter(QPushButton *c);
    void PushButtonStart_MouseExit(QPushButton *c);
    void PushButtonStop_MouseEnter(QPushButton *c);
    void PushButtonStop_MouseExit(QPushButton *c);
    void CanvasDemod_MouseEnter(CanvasWidget *c);
    void CanvasDemod_MouseExit(CanvasWidget *c);
    void VolumeProgressBar_MouseEnter(QProgressBar *c);
    void VolumeProgressBar_MouseExit(QProgressBar *c);
    void InputGainSlider_MouseEnter(QSlider *c);
    void InputGainSlider_MouseExit(QSlider *c);
    void PopupMenuDecodeMethod_MouseEnter(QComboBox *c);
    void PopupMenuDecodeMethod_MouseExit(QComboBox *c);
    void CheckBoxAutoThreshold_MouseEnter(QCheckBox *c);
    void CheckBoxAutoThreshold_MouseExit(QCheckBox *c);
    void TextFieldThreshold_MouseEnter(QLineEdit *c);
    void TextFieldThreshold_MouseExit(QLineEdit *c);
    void TextFieldMark2SamplesPerBit_MouseEnter(QLineEdit *c);
    void TextFieldMark2SamplesPerBit_MouseExit(QLineEdit *c);
    void CheckBoxInvert_MouseEnter(QCheckBox *c);
    void CheckBoxInvert_MouseExit(QCheckBox *c);
    void CheckBoxUseBad_MouseEnter(QCheckBox *c);
    void CheckBoxUseBad_MouseExit(QCheckBox *c);
    void PushButtonResetStats_MouseEnter(QPushButton *c);
    void PushButtonResetStats_MouseExit(QPushButton *c);
    void PopupMenuRadiosondeType_MouseEnter(QComboBox *c);
    void PopupMenuRadiosondeType_MouseExit(QComboBox *c);
    void TextFieldLatitude_MouseEnter(QLineEdit *c);
    void TextFieldLatitude_MouseExit(QLineEdit *c);
    void TextFieldLongitude_MouseEnter(QLineEdit *c);
    void TextFieldLongitude_MouseExit(QLineEdit *c);
    void TextFieldAltitude_MouseEnter(QLineEdit *c);
    void TextFieldAltitude_MouseExit(QLineEdit *c);
    void TextFieldMaxDistance_MouseEnter(QLineEdit *c);
    void TextFieldMaxDistance_MouseExit(QLineEdit *c);
    void TextFieldMaxAltitude_MouseEnter(QLineEdit *c);
    void TextFieldMaxAltitude_MouseExit(QLineEdit *c);

    // =====================================================================
    // Menu bar, menu enabling and command binding (window_menus.cpp)
    // Each accessor finds the menu or item of that name in the window's menu
    // bar; null while there is none.
    // =====================================================================
    QMenu *FileMenu() const;
    QAction *FileOpenWAVEFile() const;
    QAction *FileStopDecodingFile() const;
    QAction *FileOpenDecodes() const;
    QAction *FileSaveDecodes() const;
    QAction *FileQuit() const;
    QMenu *EditMenu() const;
    QAction *EditUndo() const;
    QAction *EditSeparator1() const;
    QAction *EditCut() const;
    QAction *EditCopy() const;
    QAction *EditPaste() const;
    QAction *EditClear() const;
    QAction *EditDeleteMessage() const;
    QAction *EditSeparator2() const;
    QAction *EditSelectAll() const;
    QAction *EditZoomIn() const;
    QAction *EditZoomOut() const;
    QAction *EditCopyImage() const;
    QAction *EditClearDecodes() const;
    QAction *EditAboutTolvane() const;
    void AddMenuHandlers();
    void Event_EnableMenuItems();

    // =====================================================================
    // Copy Image (window_menus.cpp)
    // =====================================================================
    bool _EditCopyImage_Action();

    // =====================================================================
    // Map view (window_map.cpp)
    // =====================================================================
    void Canvas1_Paint(CanvasWidget *canvas, Surface &g);
    void Canvas1_MouseMove(CanvasWidget *canvas, int64_t x, int64_t y);
    void Canvas1_MouseDrag(CanvasWidget *canvas, int64_t x, int64_t y);
    bool Canvas1_MouseDown(CanvasWidget *canvas, int64_t x, int64_t y);
    void Canvas1_MouseExit(CanvasWidget *canvas);
    bool _EditZoomIn_Action();
    bool _EditZoomOut_Action();
    // Projects (lat, lon) to pixel coordinates x, y of an h x w picture centred on the map centre.
    void PositionToPoint(double lat, double lon, double &x, double &y, double h, double w);
    void DrawPicLatLonCircle(Surface &g, double lat, double lon, Picture &pic);
    std::shared_ptr<Picture> DrawMap(int64_t w, int64_t h);
    int64_t FindMessageClosestToXY(int64_t x, int64_t y);

    // =====================================================================
    // Flight plots (window_plots.cpp)
    // =====================================================================
    void Canvas2_Paint(CanvasWidget *canvas, Surface &g);
    void Canvas2_Open(CanvasWidget *canvas);
    void Canvas2_MouseExit(CanvasWidget *canvas);
    void Canvas2_MouseMove(CanvasWidget *canvas, int64_t x, int64_t y);
    void Canvas3_Open(CanvasWidget *canvas);
    void Canvas3_Paint(CanvasWidget *canvas, Surface &g);
    void Canvas3_MouseExit(CanvasWidget *canvas);
    void Canvas3_MouseMove(CanvasWidget *canvas, int64_t x, int64_t y);
    int64_t FindMessageClosestToXFrameNumber(int64_t frame);
    void RebuildGraphSeries();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // ---- Control creation and placement (main_window.cpp) ------------------
    struct Placed {
        QWidget *widget;
        const ControlDesign *design;
    };
    template <class W> W *makeControl(const char *name);
    QWidget *parentFor(const ControlDesign &design) const;
    void applyDesign(QWidget *w, const ControlDesign &design);
    void placeControls();
    void placeSheets();
    void carryMaximumSize();
    void setFocusOrder();
    void runOpenHandlers();

    QWidget *m_content = nullptr;
    std::vector<QWidget *> m_sheets; // one per page: holds the page's controls in content-area coordinates
    std::vector<Placed> m_placed;
    std::vector<std::pair<const char *, std::function<void()>>> m_openHandlers;

    // ---- Engine link (window_engine.cpp) ----------------------------------------
    std::unique_ptr<DecoderEngine> m_ownEngine; // the installed library, made on first use
    DecoderEngine *m_engine = nullptr;          // the engine in use
    int m_appliedMode = -1;                     // DecodingMode last applied, -1 before the first
    SyslogWindow *m_syslogWindow = nullptr;     // a child window, deleted with this one

    // The decode list and status labels as the flight tracker writes them
    // (window_decode.cpp).
    std::unique_ptr<DecodeDisplay> m_decodeDisplay;
};

// The one main window, created (and opened with Event_Open) on first use.
Window1 &mainWindow();
// Destroys the main window, if any; the application calls it before it exits.
void releaseMainWindow();
