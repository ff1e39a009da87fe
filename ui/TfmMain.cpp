/*
 * Builds the main window's controls at the design's places and ties them to the form, which holds
 * the flow. The constructor lays out first and then runs FormCreate, which asks the view functions
 * at the end for the rows, the series list and its position. Later, a click on Search or a series
 * change made by the user enters the form through Dispatch, as creation and destruction do. One
 * number, the extra height the instruction text needs, shifts everything under the top panel.
 */
#include "TfmMain.h"

#include "CriteriaPanel.h"
#include "CriterionEdit.h"
#include "EightBitText.h"
#include "FrameCentring.h"
#include "ResultListBox.h"
#include "SeriesCombo.h"
#include "WindowFont.h"
#include "form/InstructionFit.h"
#include "form/SeriesField.h"
#include "form/TabOrder.h"
#include "form/WindowDesign.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace pic::ui {

namespace {

QFrame* RaisedPanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

// The height `text` takes in a label like `label`, `width` wide.
int LabelHeight(const QLabel& label, std::u16string_view text, int width) {
    // A label that is never shown does the measuring, so the real one keeps its text. `label` must
    // have word wrap on: without it heightForWidth gives no height.
    QLabel probe;
    probe.setFont(label.font());
    probe.setWordWrap(label.wordWrap());
    probe.setText(QString::fromStdU16String(std::u16string(text)));
    return probe.heightForWidth(width);
}

// A place of the design, moved down by `down` and made taller by `taller`.
QRect Placed(const form::design::Place& place, int down = 0, int taller = 0) {
    return {place.left, place.top + down, place.width, place.height + taller};
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons, so only the title and the close button
// named here remain.
TfmMain::TfmMain(form::FormServices services, const QFont& font, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      form_(services, *this) {
    setObjectName(QStringLiteral("fmMain"));
    new FrameCentring(this);
    BuildLayout(font);
    form_.Dispatch([this] { form_.FormCreate(); });
    // Each control's own: a style sheet (Qt's -stylesheet, a dark scheme's
    // colours) stops a parent's font reaching the controls below it, and
    // the layout is drawn for this one.
    for (QWidget* control : findChildren<QWidget*>()) {
        // Done after FormCreate so that the rows built there are found too; findChildren searches
        // every level.
        control->setFont(font);
    }
}

TfmMain::~TfmMain() {
    // Runs while the controls, results_ and form_ still exist: the members go after this body, the
    // child widgets later with the QWidget base.
    form_.Dispatch([this] { form_.FormDestroy(); });
}

void TfmMain::BuildLayout(const QFont& font) {
    namespace design = form::design;
    setWindowTitle(FromEightBit(design::kCaption));
    // Set before Label1 is made, which inherits it for the measuring below.
    setFont(font);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    Panel2 = RaisedPanel(this, "Panel2");
    Label1 = new QLabel(Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setText(FromEightBit(design::kInstruction));
    const int width = design::kInstructionLabel.width;
    const design::Place& label = design::kInstructionLabel;
    // The three heights, the instruction's own and those of a one-line and a two-line sample, must
    // be taken at the same width to be comparable.
    const form::InstructionLayout fit = form::LayOutInstruction(
        Label1->heightForWidth(width), LabelHeight(*Label1, form::kOneLineSample, width),
        LabelHeight(*Label1, form::kTwoLinesSample, width),
        {label.top, label.height, design::kTopPanel.height});
    const int grown = fit.grown;
    Label1->setGeometry(label.left, label.top, label.width, fit.labelHeight);
    // With `grown` at 13, the window and the top panel become 13 pixels taller, while the left
    // panel and the result list keep their size and move down 13. What lies inside Panel1 moves
    // with it.
    setFixedSize(design::kClientWidth, design::kClientHeight + grown);
    Panel2->setGeometry(Placed(design::kTopPanel, 0, grown));

    Panel1 = RaisedPanel(this, "Panel1");
    Panel1->setGeometry(Placed(design::kLeftPanel, grown));
    ComboBox1 = new SeriesCombo(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("Series"));
    ComboBox1->lineEdit()->setAccessibleName(QStringLiteral("Series")); // its text, read alone
    ComboBox1->setGeometry(Placed(design::kSeriesField));
    ComboBox1->setEditText(QStringLiteral("ComboBox1"));
    Panel3 = new QFrame(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameStyle(QFrame::NoFrame);
    Panel3->setGeometry(Placed(design::kRowsPanel));
    Button1 = new QPushButton(FromEightBit(design::kSearchCaption), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAccessibleName(FromEightBit(design::kSearchCaption));
    Button1->setAutoDefault(true); // Enter while it has the focus clicks it
    Button1->setGeometry(Placed(design::kSearchButton));

    ListBox1 = new ResultListBox(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Matching devices"));
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setSortingEnabled(false);
    // The view measures one item and takes its size for the rest, so items must not differ in
    // height.
    ListBox1->setUniformItemSizes(true);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setGeometry(Placed(design::kResultList, grown));
    ListBox1->setFocus();
    // Must exist before FormCreate runs: Results() dereferences it unchecked.
    results_ = std::make_unique<ResultBatch>(*ListBox1);

    connect(Button1, &QPushButton::clicked, this,
            [this] { form_.Dispatch([this] { form_.Button1Click(); }); });
    // The signal's index is dropped; the form reads the position through SeriesPosition.
    connect(ComboBox1, &SeriesCombo::selectionChangedByUser, this,
            [this] { form_.Dispatch([this] { form_.ComboBox1Click(); }); });
}

// The rows, and the design's tab order through every control.
form::CriterionEditors TfmMain::BuildCriterionRows() {
    // Qualified, because the member of the same name hides the free function.
    const std::vector<CriterionEdit*> rows = ui::BuildCriterionRows(*Panel3);
    const std::vector<QWidget*> order =
        form::InTabOrder<QWidget*>(ListBox1, Button1, ComboBox1, rows);
    // Each call puts the second control right after the first, so the pairs are chained from the
    // front: A, B, C gives (A, B), then (B, C).
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
    return {rows.begin(), rows.end()};
}

void TfmMain::FillSeriesList() {
    for (const std::u16string& item : form::SeriesItems()) {
        ComboBox1->addItem(QString::fromStdU16String(item));
    }
    // Quietly, so that filling the list does not run ComboBox1Click.
    ComboBox1->selectQuietly(0);
}

int TfmMain::SeriesPosition() const {
    // -1 while no item is selected.
    return ComboBox1->currentIndex();
}

} // namespace pic::ui
