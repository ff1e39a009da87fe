#pragma once

#include <QAccessibleWidget>

namespace pic::ui {

class CriterionEdit;

// A minimum's editor as a screen reader meets it: a spin button with its
// value, range and step, its text readable as a line edit's, and the pair's
// two buttons ("MAXRAM up", "MAXRAM down") each with a press action.
class CriterionEditAccessible : public QAccessibleWidget,
                                public QAccessibleValueInterface,
                                public QAccessibleTextInterface {
public:
    explicit CriterionEditAccessible(CriterionEdit* editor);
    ~CriterionEditAccessible() override;
    CriterionEditAccessible(const CriterionEditAccessible&) = delete;
    CriterionEditAccessible& operator=(const CriterionEditAccessible&) = delete;

    // Qt's factory of interfaces: ours for the editors, none for any other object.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(QAccessible::Text type) const override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    CriterionEdit* Editor() const;

    // The pair's halves, upper first; registered with Qt, which owns them.
    QAccessible::Id buttons_[2];
};

} // namespace pic::ui
