#include "TfmMain.h"

#include "CriteriaPanel.h"
#include "FrameCentring.h"
#include "NumericSpinEdit.h"
#include "ResultListBox.h"
#include "SeriesComboBox.h"
#include "WindowFont.h"
#include "form/InstructionFit.h"
#include "form/SeriesField.h"

#include <QFrame>
#include <QLabel>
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

} // namespace

TfmMain::TfmMain(MainWindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      form_(services, *this) {
    setObjectName(QStringLiteral("fmMain"));
    new FrameCentring(this);
    BuildLayout();
    form_.Dispatch([this] { form_.FormCreate(); });
}

TfmMain::~TfmMain() {
    form_.Dispatch([this] { form_.FormDestroy(); });
}

void TfmMain::BuildLayout() {
    setWindowTitle(QStringLiteral("Find a PIC\u00ae supported by Orbis"));
    setFont(WindowFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    Panel2 = RaisedPanel(this, "Panel2");
    Label1 = new QLabel(Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setText(QStringLiteral("Pick all the features required then click Search.  A value of "
                                   "0 is taken as Don't Care. "));
    const int instructionHeight = Label1->heightForWidth(230);
    const int grown =
        form::InstructionOverflow(instructionHeight, Label1->fontMetrics().lineSpacing());
    Label1->setGeometry(8, 9, 230, form::kInstructionDesignHeight + grown);
    setFixedSize(250, 394 + grown);
    Panel2->setGeometry(0, 0, 250, 41 + grown);

    Panel1 = RaisedPanel(this, "Panel1");
    Panel1->setGeometry(0, 41 + grown, 131, 353);
    ComboBox1 = new SeriesComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("Series"));
    ComboBox1->setGeometry(5, 6, 114, 21);
    ComboBox1->setEditText(QStringLiteral("ComboBox1"));
    Panel3 = new QFrame(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameStyle(QFrame::NoFrame);
    Panel3->setGeometry(0, 33, 131, 288);
    Button1 = new QPushButton(QStringLiteral("Search"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAccessibleName(QStringLiteral("Search"));
    Button1->setAutoDefault(true); // Enter while it has the focus clicks it
    Button1->setGeometry(1, 327, 129, 25);

    ListBox1 = new ResultListBox(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Matching devices"));
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setSortingEnabled(false);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setGeometry(131, 41 + grown, 119, 353);
    ListBox1->setFocus();
    results_ = std::make_unique<ListBoxResults>(*ListBox1);

    connect(Button1, &QPushButton::clicked, this,
            [this] { form_.Dispatch([this] { form_.Button1Click(); }); });
    connect(ComboBox1, &SeriesComboBox::selectionChangedByUser, this,
            [this] { form_.Dispatch([this] { form_.ComboBox1Click(); }); });
}

// The rows, and the tab order through them after the series list.
form::CriterionEditors TfmMain::BuildCriterionRows() {
    form::CriterionEditors editors;
    QWidget::setTabOrder(ListBox1, Button1);
    QWidget::setTabOrder(Button1, ComboBox1);
    QWidget* previous = ComboBox1;
    for (NumericSpinEdit* editor : ui::BuildCriterionRows(*Panel3)) {
        QWidget::setTabOrder(previous, editor);
        previous = editor;
        editors.push_back(editor);
    }
    return editors;
}

void TfmMain::FillSeriesList() {
    for (const std::u16string& item : form::SeriesItems()) {
        ComboBox1->addItem(QString::fromStdU16String(item));
    }
    ComboBox1->selectQuietly(0);
}

int TfmMain::SeriesPosition() const {
    return ComboBox1->currentIndex();
}

} // namespace pic::ui
