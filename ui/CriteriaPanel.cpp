/*
 * Lays out one label and one editor for each FeatureTable entry, row below row at a fixed pitch,
 * and hands the editors back in table order.
 */
#include "CriteriaPanel.h"

#include "CriterionEdit.h"
#include "core/criteria/FeatureTable.h"
#include "form/WindowDesign.h"

#include <QLabel>

namespace pic::ui {

std::vector<CriterionEdit*> BuildCriterionRows(QWidget& panel) {
    std::vector<CriterionEdit*> editors;
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        const Feature& feature = FeatureTable[i];
        // The length is passed along, so the key needs no terminating null.
        const QString key =
            QString::fromLatin1(feature.key.data(), static_cast<qsizetype>(feature.key.size()));
        namespace design = form::design;
        // Row i starts i pitches down: were the pitch 30, row 2 would start at 60.
        const int top = design::kRowPitch * static_cast<int>(i);

        auto* label = new QLabel(&panel);
        label->move(design::kRowLabelLeft, top + design::kRowLabelTop);
        label->setText(key);
        label->adjustSize();

        auto* editor = new CriterionEdit(&panel);
        // The minimum is set before the check, which re-applies the text against it.
        editor->setMinValue(0);
        editor->setCheckMinValue(true);
        editor->setIncrement(feature.step);
        const design::Place& place = design::kRowEditor;
        editor->setGeometry(place.left, top + place.top, place.width, place.height);
        editor->setObjectName(key);
        editor->setAccessibleName(key);
        label->setBuddy(editor);
        editors.push_back(editor);
    }
    return editors;
}

} // namespace pic::ui
