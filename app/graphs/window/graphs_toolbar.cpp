/*
 * Holds the chart window's toolbar buttons, left to right, in one constant table. Each row gives a
 * name, hint, image index, visibility, enablement, an optional command and whether a separator
 * goes first. AddGraphsToolButtons walks that table once, making a QAction per row with its
 * picture from GraphsImage. Only rows with a command are connected, and pressing one calls run
 * with that command.
 */
#include "app/graphs/window/graphs_toolbar.h"

#include <QAction>
#include <QToolBar>

#include "app/graphs/graphs_view.h"
#include "app/graphs/window/graphs_images.h"

namespace lt {
namespace {

using C = GraphsCommand;

// The row order is the order on the toolbar, and groupStart places the separators. The six note
// rows share one image, are hidden and disabled, and carry no command, so they never call run.
// Jump Left also has no command, so pressing it does nothing.
constexpr GraphsToolButton kButtons[] = {
    {"ToolButton1", "Beginning", kImageBeginning, true, true, C::Beginning, false},
    {"ToolButton2", "Page Back", kImagePageBack, true, true, C::PageBack, false},
    {"ToolButton3", "Page Forward", kImagePageForward, true, true, C::PageForward, false},
    {"ToolButton4", "End", kImageEnd, true, true, C::End, false},
    {"ToolButton15", "Cursor Left Fast", kImageCursorLeftFast, false, true, C::SubtractTypeOffsets, false},
    {"ToolButton26", "Jump Left", kImageJumpLeft, false, true, std::nullopt, false},
    {"ToolButton5", "Cursor Left", kImageCursorLeft, false, true, C::CursorLeft, false},
    {"ToolButton6", "Cursor Right", kImageCursorRight, false, true, C::CursorRight, false},
    {"ToolButton24", "Jump Right", kImageJumpRight, false, true, C::JumpRight, false},
    {"ToolButton16", "Cursor Right Fast", kImageCursorRightFast, false, true, C::CursorRightFast, false},
    {"ToolButton21", "Insert Marker", kImageInsertMarker, true, true, C::InsertMarker, true},
    {"ToolButton27", "Clear Markers", kImageClearMarkers, true, true, C::ClearMarkers, false},
    {"ToolButton25", "Zoom on Markers", kImageZoomOnMarkers, true, true, C::ZoomOnMarkers, false},
    {"ToolButton20", "Delete Marker", kImageDeleteMarker, true, true, C::DeleteMarker, false},
    {"ToolButton22", "Start Graph at Cursor", kImageStartAtCursor, true, true, C::StartAtCursor, true},
    {"ToolButton7", "Zoom In", kImageZoomIn, true, true, C::ZoomIn, true},
    {"ToolButton8", "Zoom Out", kImageZoomOut, true, true, C::ZoomOut, false},
    {"ToolButton13", "Show Day", kImageShowDay, true, true, C::ShowDay, true},
    {"ToolButton14", "Show All", kImageShowAll, true, true, C::ShowAll, false},
    {"ToolButton9", "Reset Graph", kImageResetGraph, true, true, C::ResetGraph, false},
    {"ToolButton28", "Toggle Bar Line Graph", kBarModeImage, false, true, C::ToggleBarLine, false},
    {"ToolButton30", "Add /Edit Note", kImageNote, false, false, std::nullopt, false},
    {"ToolButton31", "Delete Note", kImageNote, false, false, std::nullopt, false},
    {"ToolButton32", "Find Note", kImageNote, false, false, std::nullopt, false},
    {"ToolButton33", "Clear all Notes", kImageNote, false, false, std::nullopt, false},
    {"ToolButton34", "Import Note file", kImageNote, false, false, std::nullopt, false},
    {"ToolButton35", "Export Note", kImageNote, false, false, std::nullopt, false},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run of the program.
std::span<const GraphsToolButton> GraphsToolButtons() { return kButtons; }

void AddGraphsToolButtons(QToolBar& toolBar, const std::function<void(GraphsCommand)>& run) {
  for (const GraphsToolButton& button : kButtons) {
    if (button.groupStart) toolBar.addSeparator();
    // The text is empty, so the button shows only its picture, with the hint as its tooltip.
    QAction* action = toolBar.addAction(GraphsImage(button.image), QString());
    action->setObjectName(QString::fromLatin1(button.name));
    action->setToolTip(QString::fromLatin1(button.hint));
    action->setVisible(button.visible);
    action->setEnabled(button.enabled);
    // The lambda copies both run and the command, so the caller's function object need not outlive
    // this call. Using the toolbar as the context object drops the connection when the toolbar
    // goes.
    if (const std::optional<GraphsCommand> command = button.command)
      QObject::connect(action, &QAction::triggered, &toolBar, [run, command] { run(*command); });
  }
}

}  // namespace lt
