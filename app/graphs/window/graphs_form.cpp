/*
 * Builds the chart window's widgets and hands control of what they show to a GraphsModel. The
 * constructor creates the model, the header panel with its captions and value labels, the toolbar,
 * the hidden command buttons and the scroll box with one slot per chart. BindChart wires each slot
 * so that clicks, axis labels and scale buttons reach the model with the slot's index. BuildGraphs
 * must run first: built_ keeps resizes and keys away from the model until then. The GraphsView
 * overrides only map the model's calls onto slots_ and the header labels. Closing goes through
 * FormClose exactly once, from either closeEvent or the destructor.
 */
#include "app/graphs/window/graphs_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <filesystem>

#include "app/graphs/value_commands.h"
#include "app/graphs/window/graphs_images.h"
#include "app/graphs/window/graphs_key_codes.h"
#include "app/graphs/window/graphs_toolbar.h"
#include "charting/chart/custom_chart.h"
#include "charting/series/bar_series.h"
#include "charting/series/line_series.h"
#include "charting/series/shape_series.h"
#include "charting/utils/format_settings.h"
#include "platform/text_format.h"
#include "recordings/app_services.h"
#include "recordings/directories.h"

namespace lt {
namespace {

// Rows of the header panel, and the toolbar under them.
constexpr int kHeaderRows[] = {6, 28, 50};
constexpr int kToolBarTop = 80;
constexpr int kToolBarButtonHeight = 25;
constexpr int kSpeedButtonSize = 25;
constexpr int kValueLabelLeft = 30;

// adjustSize fits the label to its text straight away; a label made without text keeps its empty
// size until SetText resizes it.
QLabel* NewLabel(QWidget* parent, const QString& name, const QFont& font, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setFont(font);
  label->adjustSize();
  return label;
}

// Speed buttons start hidden. PlaceCharts and ResetChart show or hide the scale buttons, and the
// event-search buttons follow layout.eventButtonsShown.
QToolButton* NewSpeedButton(QWidget* parent, const QString& name, const char* hint, int image) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(QString::fromLatin1(hint));
  button->setIcon(GraphsImage(image));
  button->setAutoRaise(true);
  button->setGeometry(0, 0, kSpeedButtonSize, kSpeedButtonSize);
  button->hide();
  return button;
}

// The label is resized on every new text, so a longer text is never clipped.
void SetText(QLabel& label, const std::string& text) {
  label.setText(QString::fromStdString(text));
  label.adjustSize();
}

// Returns the first character of the format settings' decimal separator, or '.' when that setting
// is empty; the model uses it for left-axis labels.
char DecimalSeparator() {
  const std::string& separator = FormatSettings().DecimalSeparator;
  return separator.empty() ? '.' : separator[0];
}

}  // namespace

// recording_ is a reference, so the recording must outlive this window.
TGraphs::TGraphs(CKVXDataManager& recording, QWidget* parent) : QWidget(parent), recording_(recording) {
  setObjectName(QStringLiteral("Graphs"));
  setFont(QFont(QStringLiteral("MS Sans Serif")));
  setFocusPolicy(Qt::StrongFocus);
  // The model gets both the recording and this form as its view, so the form's overrides are
  // called back from the model.
  model_ = std::make_unique<GraphsModel>(recording, *this);
  // The model carries out the type-offset subtraction through this hook instead of calling it
  // itself.
  model_->subtractTypeOffsets = SubtractTypeOffsets;

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  BuildHeader();

  ToolBar2 = new QToolBar(Panel1);
  ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
  ToolBar2->setIconSize({kGraphsImageSize, kGraphsImageSize});
  // Each toolbar button added here passes its command to the model.
  AddGraphsToolButtons(*ToolBar2, [this](GraphsCommand command) { model_->Run(command); });
  // These six named toolbar actions are connected to the form's own handlers, each called through
  // a member pointer on this form.
  const std::pair<const char*, void (TGraphs::*)()> handlers[] = {
      {"ToolButton36", &TGraphs::ToolButton36Click}, {"ToolButton37", &TGraphs::ToolButton37Click},
      {"ToolButton38", &TGraphs::ToolButton38Click}, {"ToolButton11", &TGraphs::ToolButton11Click},
      {"ToolButton12", &TGraphs::ToolButton12Click}, {"ToolButton10", &TGraphs::ToolButton10Click}};
  // The structured binding is copied into handler = handler because a lambda cannot capture a
  // structured binding directly before C++20.
  for (const auto& [name, handler] : handlers)
    connect(ToolButton(name), &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
  BuildCommandButtons();

  // The scroll box is built before the focus loop below, so its charts and buttons also lose the
  // focus.
  BuildScrollBox();
  // The window previews every key: nothing inside it takes the focus from it.
  for (QWidget* child : findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
}

// If the window is destroyed without a close event, FormClose still runs, so GraphsShown and
// OnClose are updated in that case too.
TGraphs::~TGraphs() {
  if (!closed_) FormClose();
}

void TGraphs::BuildHeader() {
  QFont font(QString::fromLatin1(kHeaderFontFamily));
  font.setPixelSize(kHeaderFontPixels);
  const char* const captions[] = {kTitleCaption,   kDescriptionCaption, kEpochLengthCaption, kStartTimeCaption,
                                  kEndTimeCaption, kCursorTimeCaption,  kSerialCaption,      kFirmwareCaption};
  // The eight captions fill captions_ in order and are named Caption1 through Caption8; SetHeader
  // places them later.
  for (std::size_t i = 0; i < captions_.size(); ++i)
    captions_[i] = NewLabel(Panel1, QString::fromStdString(FormatText("Caption%i", int(i) + 1)), font,
                            QString::fromLatin1(captions[i]));
  // The value labels start empty; SetHeader fills them and moves them beside their captions.
  Label5 = NewLabel(Panel1, QStringLiteral("Label5"), font);
  Label4 = NewLabel(Panel1, QStringLiteral("Label4"), font);
  sLabel10 = NewLabel(Panel1, QStringLiteral("sLabel10"), font);
  Label12 = NewLabel(Panel1, QStringLiteral("Label12"), font);
  Label18 = NewLabel(Panel1, QStringLiteral("Label18"), font);
  sLabel4 = NewLabel(Panel1, QStringLiteral("sLabel4"), font);
  sLabel2 = NewLabel(Panel1, QStringLiteral("sLabel2"), font);
  sLabel6 = NewLabel(Panel1, QStringLiteral("sLabel6"), font);
  ChannelNotice = NewLabel(Panel1, QStringLiteral("ChannelNotice"), font);
}

void TGraphs::BuildCommandButtons() {
  // Each command button is created hidden with its caption and calls its member handler when
  // clicked.
  const auto button = [this](const char* name, const char* caption, void (TGraphs::*handler)()) {
    auto* pushButton = new QPushButton(QString::fromLatin1(caption), Panel1);
    pushButton->setObjectName(QString::fromLatin1(name));
    pushButton->hide();
    connect(pushButton, &QPushButton::clicked, this, handler);
    return pushButton;
  };
  Button1 = button("Button1", "sleep", &TGraphs::Button1Click);
  Button2 = button("Button2", "Button2", &TGraphs::Button2Click);
  Button3 = button("Button3", "ZCM", &TGraphs::Button3Click);
  Steps = button("Steps", "Steps", &TGraphs::StepsClick);
  Button4 = button("Button4", "12hr", &TGraphs::Button4Click);
}

void TGraphs::BuildScrollBox() {
  ScrollBox1 = new QScrollArea(Panel1);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  // widgetResizable is false, so the content keeps the size that PlaceCharts gives it, and only
  // vertical scrolling is offered.
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollBox1->setWidgetResizable(false);
  // The content widget is created without a parent; setWidget at the end hands it to ScrollBox1.
  scrollContent_ = new QWidget;
  scrollContent_->setObjectName(QStringLiteral("ScrollContent"));
  // Slot k gets names numbered k + 1: for k = 0, Chart1, ScaleUp1, ScaleDown1 and ValueLabel1.
  for (int k = 0; k < kChartCount; ++k) {
    Slot& slot = slots_[std::size_t(k)];
    slot.chart = MakeGraphsChart(scrollContent_, k + 1);
    const std::string number = std::to_string(k + 1);
    slot.scaleUp = NewSpeedButton(scrollContent_, QString::fromStdString("ScaleUp" + number), "Scale x 2", kImageScaleUp);
    slot.scaleDown =
        NewSpeedButton(scrollContent_, QString::fromStdString("ScaleDown" + number), "Scale / 2", kImageScaleDown);
    slot.valueLabel = NewLabel(scrollContent_, QString::fromStdString("ValueLabel" + number), font());
    slot.valueLabel->hide();
    // BindChart runs after the slot's buttons exist because it connects them.
    BindChart(k);
  }
  // Two scale buttons more than the charts have; never bound to one.
  NewSpeedButton(scrollContent_, QStringLiteral("ScaleUp21"), "Scale x 2", kImageScaleUp)->setEnabled(false);
  NewSpeedButton(scrollContent_, QStringLiteral("ScaleDown21"), "Scale / 2", kImageScaleDown)->setEnabled(false);
  SpeedButton11 = NewSpeedButton(scrollContent_, QStringLiteral("SpeedButton11"), "Search Back for Event", kImageSearchBack);
  SpeedButton12 =
      NewSpeedButton(scrollContent_, QStringLiteral("SpeedButton12"), "Search Forward for Event", kImageSearchForward);
  // FFT and SpeedButton23 get no hint and image -1, and nothing in this form shows them.
  FFT = NewSpeedButton(scrollContent_, QStringLiteral("FFT"), "", -1);
  SpeedButton23 = NewSpeedButton(scrollContent_, QStringLiteral("SpeedButton23"), "", -1);
  connect(SpeedButton11, &QToolButton::clicked, this, [this] { model_->Run(GraphsCommand::SearchBackForEvent); });
  connect(SpeedButton12, &QToolButton::clicked, this, [this] { model_->Run(GraphsCommand::SearchForwardForEvent); });
  ScrollBox1->setWidget(scrollContent_);
}

void TGraphs::BindChart(int k) {
  Slot& slot = slots_[std::size_t(k)];
  TChart& chart = *slot.chart.chart;
  // The right button is passed as a flag; the point is the index PointAt finds, or -1 when neither
  // series holds points.
  chart.OnClickSeries = [this, k](TCustomChart*, TChartSeries*, int, TMouseButton button, TShiftState, int x, int y) {
    model_->ClickSeries(k, PointAt(k, x, y), button == mbRight);
  };
  chart.OnClickBackground = [this, k](TCustomChart*, TMouseButton, TShiftState, int x, int y) {
    model_->ClickBackground(k, PointAt(k, x, y));
  };
  // Only the left axis's labels are replaced: the model receives the chart's own text and the
  // separator. Labels on other axes are left as they are.
  chart.OnGetAxisLabel() = [this, k](TChartAxis* axis, TChartSeries*, int, std::string& text) {
    if (axis == slots_[std::size_t(k)].chart.chart->LeftAxis()) text = model_->LeftAxisLabel(k, text, DecimalSeparator());
  };
  // The form filters the chart's events so it can redirect the wheel in eventFilter.
  chart.installEventFilter(this);
  connect(slot.scaleUp, &QToolButton::clicked, this, [this, k] { model_->Scale(k, ScaleDirection::Up); });
  connect(slot.scaleDown, &QToolButton::clicked, this, [this, k] { model_->Scale(k, ScaleDirection::Down); });
}

int TGraphs::PointAt(int chart, int x, int y) const {
  TChartSeries* series = PointsSeries(slots_[std::size_t(chart)].chart);
  // The series' Clicked gives the index of the point at x, y.
  return series ? series->Clicked(x, y) : -1;
}

QAction* TGraphs::ToolButton(const char* name) const {
  // Only actions parented directly to ToolBar2 are searched.
  return ToolBar2->findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void TGraphs::BuildGraphs() {
  // The areas are placed first, so Geometry measures the sizes the layout will really have.
  PlaceAreas();
  model_->Build(Geometry());
  // From this point on, resizes and key presses reach the model.
  built_ = true;
}

ViewGeometry TGraphs::Geometry() const {
  ViewGeometry geometry;
  geometry.scrollBoxHeight = ScrollBox1->height();
  // The scroll bar's room is kept whether it shows or not, so the charts never run under it.
  geometry.scrollBoxClientWidth =
      ScrollBox1->width() - 2 * ScrollBox1->frameWidth() - ScrollBox1->verticalScrollBar()->sizeHint().width();
  geometry.headerClientWidth = Panel1->contentsRect().width();
  return geometry;
}

void TGraphs::PlaceAreas() {
  const int border = Panel1->frameWidth();
  const WindowAreas areas = WindowAreasFor(width(), height(), border);
  Panel1->setGeometry(0, 0, areas.panelWidth, areas.panelHeight);
  // The toolbar sits at y 80, is as wide as the scroll box and is 29 pixels high (25 + 4).
  ToolBar2->setGeometry(border, kToolBarTop, areas.scrollBoxWidth, kToolBarButtonHeight + 4);
  ScrollBox1->setGeometry(border, kScrollBoxTop, areas.scrollBoxWidth, areas.scrollBoxHeight);
}

// ---- the view ----

int TGraphs::HeaderTextWidth(const std::string& text) {
  // Widths are measured in Label5's font, the header font, so they match the header labels the
  // model lays out.
  return Label5->fontMetrics().horizontalAdvance(QString::fromStdString(text));
}

void TGraphs::ResetChart(int chart) {
  const Slot& slot = slots_[std::size_t(chart)];
  // A reset chart goes back to a linear left axis, so the next ApplyAxes starts from one.
  slot.chart.chart->LeftAxis()->SetLogarithmic(false);
  slot.chart.chart->hide();
  slot.chart.chart->setEnabled(false);
  for (QToolButton* button : {slot.scaleUp, slot.scaleDown}) {
    button->hide();
    button->setEnabled(false);
  }
  slot.valueLabel->hide();
  // The cursor and spare lines go back to 0,0-0,0 and the markers become inactive.
  ResetShapes(slot.chart);
}

void TGraphs::PlaceCharts(const ChartLayout& layout) {
  // The content is as tall as the layout's scroll range and as wide as the client width, and the
  // view returns to the top.
  scrollContent_->resize(Geometry().scrollBoxClientWidth, layout.scrollRange);
  ScrollBox1->verticalScrollBar()->setValue(0);
  for (int k = 0; k < kChartCount; ++k) {
    const ChartPlacement& place = layout.charts[std::size_t(k)];
    const Slot& slot = slots_[std::size_t(k)];
    // Charts not shown are left untouched here; ResetChart is what hides them.
    if (!place.shown) continue;
    slot.chart.chart->SetBounds(place.left, place.top, place.width, place.height);
    slot.chart.chart->setEnabled(true);
    slot.chart.chart->show();
    // The value label is moved even though it stays hidden.
    slot.valueLabel->move(kValueLabelLeft, place.valueLabelTop);
    // Scale buttons are moved and shown only for charts whose placement asks for them.
    if (!place.scaleButtonsShown) continue;
    slot.scaleUp->move(0, place.scaleUpTop);
    slot.scaleDown->move(0, place.scaleDownTop);
    for (QToolButton* button : {slot.scaleUp, slot.scaleDown}) {
      button->setEnabled(true);
      button->show();
    }
  }
  SpeedButton11->move(0, layout.searchBackTop);
  SpeedButton12->move(0, layout.searchForwardTop);
  SpeedButton11->setVisible(layout.eventButtonsShown);
  SpeedButton12->setVisible(layout.eventButtonsShown);
}

void TGraphs::SetHeader(const HeaderTexts& texts, const HeaderLayout& layout) {
  // text is a reference into texts, so a Row is valid only within this call.
  struct Row {
    QLabel* caption;
    QLabel* value;
    const std::string& text;
    int captionX;
    int valueX;
    int row;
  };
  // The left and middle columns fill rows 0 to 2 and the right column rows 0 and 1; the row number
  // indexes kHeaderRows, so row 2 lands at y 50.
  const Row rows[] = {{captions_[0], Label5, texts.title, layout.leftCaptionX, layout.leftValueX, 0},
                      {captions_[1], Label4, texts.description, layout.leftCaptionX, layout.leftValueX, 1},
                      {captions_[2], sLabel10, texts.epochLength, layout.leftCaptionX, layout.leftValueX, 2},
                      {captions_[3], Label12, texts.startTime, layout.middleCaptionX, layout.middleValueX, 0},
                      {captions_[4], Label18, texts.endTime, layout.middleCaptionX, layout.middleValueX, 1},
                      {captions_[5], sLabel4, texts.cursorTime, layout.middleCaptionX, layout.middleValueX, 2},
                      {captions_[6], sLabel2, texts.serial, layout.rightCaptionX, layout.rightValueX, 0},
                      {captions_[7], sLabel6, texts.firmware, layout.rightCaptionX, layout.rightValueX, 1}};
  for (const Row& row : rows) {
    SetText(*row.value, row.text);
    row.caption->move(row.captionX, kHeaderRows[row.row]);
    row.value->move(row.valueX, kHeaderRows[row.row]);
  }
  SetText(*ChannelNotice, texts.channelNotice);
  // The notice shares the third row and is hidden while its text is empty.
  ChannelNotice->move(layout.noticeX, kHeaderRows[2]);
  ChannelNotice->setVisible(!texts.channelNotice.empty());
  // The columns do not fit: the window takes the width they need, once the model has
  // finished the layout that asked for it (the new width lays the charts out again).
  if (layout.widened)
    QMetaObject::invokeMethod(this, [this, width = layout.clientWidth] { setMinimumWidth(width); }, Qt::QueuedConnection);
}

void TGraphs::SetAxes(int chart, const AxesSetup& axes) { ApplyAxes(*slots_[std::size_t(chart)].chart.chart, axes); }

// Both series are emptied whatever kind the next page uses, and the bar width goes back to 100
// percent.
void TGraphs::ClearSeries(int chart, const std::string& title) {
  const GraphsChart& slot = slots_[std::size_t(chart)].chart;
  slot.lines->Clear();
  slot.bars->Clear();
  slot.bars->SetBarWidthPercent(100);
  // The title's lines are cleared before the new title is added, so it always has one line.
  slot.chart->Title().Text().Clear();
  slot.chart->Title().Text().Add(title);
}

void TGraphs::SetSeriesPoints(int chart, const SeriesPoints& points) {
  ApplyPoints(slots_[std::size_t(chart)].chart, points);
}

void TGraphs::SetCursorTime(const std::string& text) { SetText(*sLabel4, text); }

void TGraphs::SetCursorShape(int chart, const ShapeLine& line) { ApplyLine(*slots_[std::size_t(chart)].chart.cursor, line); }

void TGraphs::SetFoot(int chart, const std::string& text) { slots_[std::size_t(chart)].chart.chart->Foot().SetCaption(text); }

// The value label is never shown: it keeps the read-out's text, and no size is worked out
// for it (that would lay the text out on every cursor move and page step).
void TGraphs::SetValueLabel(int chart, const std::string& text) {
  slots_[std::size_t(chart)].valueLabel->setText(QString::fromStdString(text));
}

void TGraphs::SetMarkerShape(int chart, int marker, const MarkerShape& shape) {
  // marker indexes the chart's two marker lines, so only 0 and 1 are valid.
  TChartShape& line = *slots_[std::size_t(chart)].chart.markers[std::size_t(marker)];
  ApplyLine(line, shape.line);
  line.SetActive(shape.active);
}

// The bar-mode toggle is the ToolButton28 action; only its icon changes.
void TGraphs::SetBarModeImage(int imageIndex) { ToolButton("ToolButton28")->setIcon(GraphsImage(imageIndex)); }

void TGraphs::OpenHelp(const std::string& file, int /*context*/) {
  // The help file lives beside the program; a desktop viewer shows it from its start.
  const std::filesystem::path path = std::filesystem::path(Directory.ProgramDirectory) / file;
  // The help path is stored on the application even when no such file exists.
  qApp->setProperty("helpFile", QString::fromStdString(path.string()));
  std::error_code error;
  // The error_code overload does not throw: a missing file or a failed check simply opens nothing.
  if (std::filesystem::is_regular_file(path, error))
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
}

// ---- window events ----

void TGraphs::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The areas follow every resize, but the model relays the charts only once BuildGraphs has run.
  PlaceAreas();
  if (built_) model_->Resize(Geometry());
}

bool TGraphs::TakesKey(QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers();
  // Asks KeyActionFor directly, without the model, so the answer is the same before and after the
  // charts are built.
  return KeyActionFor(GraphsKeyOf(key.key(), modifiers), modifiers.testFlag(Qt::ShiftModifier),
                      modifiers.testFlag(Qt::ControlModifier))
      .consumed;
}

void TGraphs::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  // A key the model does not consume, or any key before the build, goes on to QWidget's handling.
  if (built_ && model_->KeyDown(GraphsKeyOf(event->key(), modifiers), modifiers.testFlag(Qt::ShiftModifier),
                                modifiers.testFlag(Qt::ControlModifier)))
    event->accept();
  else
    QWidget::keyPressEvent(event);
}

bool TGraphs::event(QEvent* event) {
  // Keys the window keeps are not shortcuts of the main window.
  if (event->type() == QEvent::ShortcutOverride && TakesKey(static_cast<QKeyEvent&>(*event))) {
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

bool TGraphs::eventFilter(QObject* watched, QEvent* event) {
  // The charts neither zoom nor pan: the wheel scrolls the column of charts.
  if (event->type() == QEvent::Wheel) {
    // The wheel event is sent on to the vertical scroll bar, and returning true keeps it from the
    // chart that was watched.
    QCoreApplication::sendEvent(ScrollBox1->verticalScrollBar(), event);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TGraphs::closeEvent(QCloseEvent* event) {
  // FormClose runs only on the first close, so closing again, or destroying the window later, does
  // not repeat it.
  if (!closed_) FormClose();
  QWidget::closeEvent(event);
}

void TGraphs::FormClose() {
  // closed_ is set before OnClose runs, so a destruction triggered from OnClose does not call
  // FormClose a second time.
  closed_ = true;
  GraphsShown = 0;
  if (OnClose) OnClose(*this);
}

}  // namespace lt
