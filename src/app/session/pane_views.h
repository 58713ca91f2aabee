#pragma once

#include "app/session/tracking_state.h"
#include "platform/window/main_window.h"

namespace lumok {

// The views of the window's two panes and the pane with the focus, whose view is the tracking state's: the
// keys and the view buttons act on it. A window too narrow for two panes shows that view alone and keeps
// the other for when it is widened. The two views always differ; neither is StartUpView.
struct PaneViews {
    ViewKind left = ViewKind::ReportView;
    ViewKind right = ViewKind::SkyView;
    platform::Pane focus = platform::Pane::left;

    friend bool operator==(const PaneViews&, const PaneViews&) = default;
};

// The view of the left or the right pane; the focused one's for Pane::whole.
ViewKind ViewInPane(const PaneViews& panes, platform::Pane pane);

// Whether the pair can be shown: two views that differ, neither of them StartUpView.
bool IsShowablePair(ViewKind left, ViewKind right);

// Whether the pane without the focus shows the view.
bool ShowsInOtherPane(const PaneViews& panes, ViewKind view);

// A view chosen for the focused pane; when the other pane shows it, the two swap.
void ChooseForFocusedPane(PaneViews& panes, ViewKind view);

// After anything that set the tracking state's view (a dialog's return to the report, the enter key): a view
// the other pane shows takes the focus there, any other replaces the focused pane's. StartUpView changes
// nothing.
void FollowTrackedView(PaneViews& panes, ViewKind view);

}  // namespace lumok
