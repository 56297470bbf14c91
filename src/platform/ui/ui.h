#pragma once
// The UI toolkit: rectangles laid out on a canvas, pictures and labels, and the controls a player
// taps (buttons, toggles, dropdowns, recycling lists). Include this header to get all of it.
//
// [SECTION] Index
//   rect.h, rect_transform.h   where an element stands: anchors, pivot, position and size
//   canvas.h, canvas_scaler.h  the root of a UI tree: drawing over the world, finding the tapped element
//   graphic.h                  what draws (Graphic) and what catches or clips (UiBehaviour, RectMask)
//   image.h, text.h, font.h    sprites and flat colours; labels with fonts from the content pack
//   event.h                    listener lists (onClick, onValueChanged)
//   selectable.h               pressed and disabled looks, the 88-unit touch area
//   button.h, toggle.h, toggle_group.h, dropdown.h
//   list_view.h                the recycling list, with its own walkthrough
//   layout_builder.h           the shapes screens are built from: pinned, stretched, strips, labels
//   platform/device/localization.h   the locale table that labels can read from
//
// [SECTION] Conventions
//   Canvas units are the reference resolution, 720 x 1280; inside a canvas y grows upward from its
//   bottom-left corner (see rect_transform.h). Input and the frame use screen pixels with y down.
//   The world calls everything here on its main thread, in its frame order: input callbacks
//   (onClick, onValueChanged, list drags) run in the input phase, list glides in Update, drawing
//   in the overlay phase. A steady frame allocates nothing: texts keep their glyph texture until
//   their look changes, lists reuse their cells.
//
// [SECTION] Building a screen (layout_builder.h)
//
//   const ui::LayoutBuilder b(world, localization);   // pictures from "Sprites/UI/"
//   engine::GameObject* canvas = b.Canvas("Canvas");
//
//   // A button 200 x 88 units, 40 units above the bottom edge, centred.
//   ui::Button* save = b.PictureButton("SaveButton", canvas, {0.5f, 0}, {0.5f, 0}, {0, 40}, {200, 88},
//                                      "button_save");
//   save->onClick.AddListener([popup = engine::Ref(popup)] {
//       if (popup) popup->SaveButton(0);
//   });
//
//   // Its label, filling the button, from the locale table ("Save" itself without one).
//   b.Label(save->gameObject(), "Label", "Save", {.size = 30, .colour = kInk, .bold = true});
//
//   // Hair colours: exactly one on at a time.
//   auto* group = colours->AddComponent<ui::ToggleGroup>();
//   for (each colour toggle t) { t->SetGroup(group); t->onValueChanged.AddListener(...); }
//   toggles[2]->SetIsOnWithoutNotify(true);   // shows colour 3 without applying it
//
// [SECTION] The recycling list (see list_view.h for the whole contract)
//
//   A grid of 6 items per row as a vertical list of rows:
//
//   auto* grid = gridGo->AddComponent<ui::ListView>();   // gridGo's rectangle is the viewport
//   grid->spacing = 8;
//   grid->AddTemplate(rowTemplate);                      // "RowCell": 6 item cells, built once
//   grid->InitListView(rows, [this](ui::ListView& view, int row) -> engine::GameObject* {
//       if (row < 0) return nullptr;
//       engine::GameObject* cell = view.NewListViewItem("RowCell");
//       for (int k = 0; k < 6; ++k) FillItemCell(*cell->GetChild(k), row * 6 + k);
//       return cell;
//   });
//   ...
//   grid->SetItemCount(newRows, true);   // another category: back to the first row
//   grid->RefreshAllShownItems();        //   and every row in view drawn again
//   grid->RefreshItem(selected / 6);     // a selection changed: only its row
//   slots->MovePanelToItemIndex(5, 0);   // slot 6 first in view
//
//   What happens while the player scrolls 1,000 rows: the list keeps about (viewport / row height
//   + 1) row cells. Each frame it compares the rows overlapping the viewport with the rows that
//   have a cell; a row that left hands its cell back to the pool, a row that came in asks the
//   callback, which gets that pooled cell from NewListViewItem and fills it. Rows that stay in view
//   are only moved. A press on a row stops a glide; a drag scrolls and never taps the row; a tap
//   without a drag reaches the cell's button.
#include "platform/device/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/list_view.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
