#pragma once
// The target average dialog: from the shown figures, a target average and
// a number of games still to come, the average those games need. The rules
// live in core/target_average.h; the form is target_box.ui.

#include <memory>

#include "core/settings/settings_model.h"
#include "core/target_average.h"
#include "dialogs/placed_dialog.h"

namespace Ui {
class TTargetBox;
}

namespace pinzo {

class TTargetBox : public PlacedDialog {
    Q_OBJECT
public:
    // gameCountLabel, totalScoreLabel: the main window's labels as they
    // read. position: TargetLeft/TargetTop.
    TTargetBox(const TargetSettings& target, const QString& gameCountLabel, const QString& totalScoreLabel,
               DialogPosition position, Prompter& prompter, QWidget* parent = nullptr);
    ~TTargetBox() override;

    // Checks the target's range (its message, and the field keeps the
    // focus), then takes the target and the track bar into target().
    bool OkButtonClick() override;
    // The stored values; the given ones until OK succeeded.
    const TargetSettings& target() const { return target_; }

    void TrackBarChange();
    void TargetScoreEditMemoChange();

private:
    void compute();

    std::unique_ptr<Ui::TTargetBox> ui_;
    TargetSettings target_;
    TargetAverage figures_;
};

}  // namespace pinzo
