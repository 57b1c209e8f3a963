/*
 * Builds the segments as checkable push buttons in one row widget and leaves the selection to a Qt
 * button group, so no copy of it is kept here. Reading or setting the selected segment asks the
 * group directly. A user's click reaches the action through the group's idClicked signal, which
 * checking a button in code does not emit.
 */
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/detail/ViewWidget.h"

#include "platform/ui/detail/QtConversions.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace platform {

struct SegmentedControl::Parts {
    QWidget* row = nullptr;
    QButtonGroup* group = nullptr;
};

SegmentedControl::SegmentedControl(const Rect& frame, const std::vector<std::string>& labels)
    : View(frame), parts(std::make_unique<Parts>()) {
    parts->row = new QWidget(widget());
    parts->group = new QButtonGroup(parts->row);
    auto* layout = new QHBoxLayout(parts->row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < int(labels.size()); ++i) {
        auto* segment = new QPushButton(toQt(labels[std::size_t(i)]), parts->row);
        segment->setCheckable(true);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The id is the segment's index, so the group's checkedId and button(id) speak in segment
        // numbers. Without it Qt would hand out negative ids of its own.
        parts->group->addButton(segment, i);
        layout->addWidget(segment);
    }
    // Exclusive groups still allow none to be checked until the first click or setting.
    parts->group->setExclusive(true);
    parts->row->setGeometry(0, 0, widget()->width(), widget()->height());
    QObject::connect(parts->group, &QButtonGroup::idClicked, parts->row, [this] {
        if (controlAction) controlAction(*this);
    });
}

SegmentedControl::~SegmentedControl() {
    // The lambda captures this, while the group belongs to its Qt parent and is not deleted here:
    // cut the connection before the action goes.
    QObject::disconnect(parts->group, nullptr, nullptr, nullptr);
}

int SegmentedControl::segmentCount() const {
    return int(parts->group->buttons().size());
}

int SegmentedControl::selectedSegment() const {
    return parts->group->checkedId();
}

void SegmentedControl::setSelectedSegment(int segment) {
    // With three segments the ids are 0 to 2, so -1 or 3 finds no button and falls through to
    // clearing the selection.
    if (QAbstractButton* button = parts->group->button(segment)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps its checked button: let go of it for a moment.
    QAbstractButton* checked = parts->group->checkedButton();
    if (!checked) return;
    parts->group->setExclusive(false);
    checked->setChecked(false);
    // Back on, or later clicks could leave several segments checked.
    parts->group->setExclusive(true);
}

bool SegmentedControl::isEnabled() const {
    return parts->row->isEnabled();
}
void SegmentedControl::setEnabled(bool enabled) {
    parts->row->setEnabled(enabled);
}

Size SegmentedControl::intrinsicContentSize() const {
    const QSize hint = parts->row->sizeHint();
    return {double(hint.width()), double(hint.height())};
}

void SegmentedControl::sizeToFit() {
    setFrameSize(intrinsicContentSize());
}

void SegmentedControl::frameDidChange() {
    parts->row->setGeometry(0, 0, widget()->width(), widget()->height());
}

} // namespace platform
