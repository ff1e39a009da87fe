#pragma once

#include "LineEditUndo.h"
#include "form/EditorKeys.h"
#include "form/SeriesField.h"
#include "form/SeriesFieldView.h"

#include <QComboBox>
#include <optional>

namespace pic::ui {

// The series list: an editable drop-down whose field completes what is typed
// to the first item it begins (the rules are form/SeriesField.h), and which
// reports a change of the selected item only when the user made it.
class SeriesCombo : public QComboBox, private form::SeriesFieldView {
    Q_OBJECT
public:
    explicit SeriesCombo(QWidget* parent = nullptr);

    // Selects an item as the program, which raises no report.
    void selectQuietly(int index);
    void showPopup() override;
    void hidePopup() override;

signals:
    // The user changed the selected item to `index` (never -1): a pick in the
    // open list, an arrow key, or typing that completed to another item.
    void selectionChangedByUser(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // form::SeriesFieldView, named as the form names them: how an edit of
    // the field is shown.
    void SelectPosition(int position) override;
    void SetFieldText(const std::u16string& text) override;
    void SetFieldHighlight(int anchor, int caret) override;
    void ReportChangedByUser(int position) override;

    // The widget's own, named as Qt's are.
    form::FieldText fieldText() const;
    void typeIntoField(const QString& typed);
    void backspaceInField();
    void fieldEditedByUser();
    void undoInField();
    void pasteLine();
    void deleteToEnd();
    void showFieldMenu(const QPoint& at);
    void deselectKeepingField();
    void setFieldQuietly(const form::FieldText& field);
    void stepSelection(form::Key key);
    void showSelectionInList();
    void reportIfChanged(int index);

    // Qt reports a pick of the item already selected as well.
    form::SeriesSelectionReports reports_;
    // The list's current item while none is selected: the one selected last.
    int lastSelected_ = 0;
    // The system's edit's one-level undo, in place of the line edit's own.
    std::optional<LineEditUndo> undo_; // made with the field, once the box is editable
    bool settingField_ = false;
};

} // namespace pic::ui
