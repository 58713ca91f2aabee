/*
 * Keeps the two panes on different views while the chosen view and the focus change. A view picked
 * for the focused pane and a view set elsewhere take separate paths, but both look first at what
 * the other pane shows, so a pair that differs beforehand still differs afterwards.
 */
#include "app/session/pane_views.h"

#include <utility>

namespace lumok {
namespace {

using platform::Pane;

// The focus has to be left or right: for Pane::whole both this and ViewOf give the left pane.
Pane OtherPane(Pane pane) { return pane == Pane::left ? Pane::right : Pane::left; }

ViewKind& ViewOf(PaneViews& panes, Pane pane) { return pane == Pane::right ? panes.right : panes.left; }

}  // namespace

ViewKind ViewInPane(const PaneViews& panes, Pane pane) {
    return (pane == Pane::whole ? panes.focus : pane) == Pane::right ? panes.right : panes.left;
}

bool ShowsInOtherPane(const PaneViews& panes, ViewKind view) {
    return ViewInPane(panes, OtherPane(panes.focus)) == view;
}

bool IsShowablePair(ViewKind left, ViewKind right) {
    const auto showable = [](ViewKind view) {
        switch (view) {
            case ViewKind::ReportView:
            case ViewKind::MapView:
            case ViewKind::SkyView:
            case ViewKind::EarthCentredView:
            case ViewKind::GpsStatusView:
                return true;
            case ViewKind::StartUpView:
                return false;
        }
        return false;
    };
    return showable(left) && showable(right) && left != right;
}

void ChooseForFocusedPane(PaneViews& panes, ViewKind view) {
    if (view == ViewKind::StartUpView) {
        return;
    }
    ViewKind& focused = ViewOf(panes, panes.focus);
    ViewKind& other = ViewOf(panes, OtherPane(panes.focus));
    // With the report left, the sky right and the focus left, choosing SkyView puts the sky left
    // and the report right.
    if (other == view) {
        std::swap(focused, other);
    } else {
        focused = view;
    }
}

void FollowTrackedView(PaneViews& panes, ViewKind view) {
    if (view == ViewKind::StartUpView || ViewOf(panes, panes.focus) == view) {
        return;
    }
    // In that same state a tracked SkyView only moves the focus to the right pane.
    if (ViewOf(panes, OtherPane(panes.focus)) == view) {
        panes.focus = OtherPane(panes.focus);
    } else {
        ViewOf(panes, panes.focus) = view;
    }
}

}  // namespace lumok
