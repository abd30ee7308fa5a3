// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviewCells.h"

#include <QFile>
#include <unordered_set>

#include "StepText.h"
#include "TimeShift.h"

namespace KalvoMainU {
namespace {

using TCell = TFolderListModel::TPreviewCell;
using TKind = TCell::TKind;

QString NameText(const std::string& Name) {
  return QFile::decodeName(QByteArray::fromStdString(Name));
}

// In words, never by colour alone.
TCell CellOf(const Rename::TStep& Step) {
  TCell cell;
  cell.DateFrom = DateFromText(Step.Source);
  if (Step.Unshifted)
    cell.DateFrom += QStringLiteral(" (nicht verschoben)");
  cell.Kind = TKind::Kept;
  switch (Step.Outcome) {
    case Rename::TOutcome::Rename:
      cell.Kind = TKind::Renamed;
      cell.NewName = NameText(Step.NewName);
      break;
    case Rename::TOutcome::AlreadyNamed:
      cell.NewName = QStringLiteral("bleibt: schon so benannt");
      break;
    case Rename::TOutcome::NameTaken:
      cell.NewName = QStringLiteral("bleibt: neuer Name vergeben");
      break;
    case Rename::TOutcome::OldNameGone:
      cell.NewName = QStringLiteral("bleibt: Datei fehlt");
      break;
    case Rename::TOutcome::PictureNotRenamed:
      cell.NewName = QStringLiteral("bleibt: Bild wird nicht umbenannt");
      break;
    case Rename::TOutcome::Stops:
      cell.Kind = TKind::Stops;
      cell.NewName = QStringLiteral("Fehler: ") + Rename::ShownMessage(Step.Error);
      break;
  }
  return cell;
}

}  // namespace

QString DateFromText(Rename::TDateSource Source) {
  switch (Source) {
    case Rename::TDateSource::Inside:
      return QStringLiteral("Aufnahme");
    case Rename::TDateSource::Xmp:
      return QStringLiteral("Aufnahme (XMP)");
    case Rename::TDateSource::Iptc:
      return QStringLiteral("Aufnahme (IPTC)");
    case Rename::TDateSource::Takeout:
      return QStringLiteral("Takeout-JSON");
    case Rename::TDateSource::Name:
      return QStringLiteral("Dateiname");
    case Rename::TDateSource::FileTime:
      return QStringLiteral("Änderungszeit");
    case Rename::TDateSource::Sidecar:
      return QStringLiteral("folgt dem Bild");
    case Rename::TDateSource::Unknown:
      break;
  }
  return {};
}

TPreviewView PreviewOf(const Rename::TSelection& Selection, const Rename::TMode& Mode,
                       const std::function<const Rename::TReadResult*(std::size_t)>& ReadingOf) {
  const std::size_t rows = Selection.Names.size();
  TPreviewView view;
  view.Cells.resize(rows);
  const Rename::TStepPlanner planner(Selection);
  const std::vector<Rename::TStep> steps = Rename::PlanFromReadings(
      planner, Mode, ReadingOf,
      std::unordered_set<std::string>(Selection.Names.begin(), Selection.Names.end()));

  int selected = 0;
  int renamed = 0;
  const Rename::TStep* stop = nullptr;
  std::vector<bool> planned(rows, false);
  const auto show = [&](const Rename::TStep& Step) {
    view.Cells[Step.Index] = CellOf(Step);
    planned[Step.Index] = true;
    // Files after the one a run stops at are planned, but not renamed.
    if (stop == nullptr && Step.Outcome == Rename::TOutcome::Rename)
      ++renamed;
  };
  for (const Rename::TStep& step : steps) {
    show(step);
    for (const Rename::TStep& sidecar : step.Sidecars) show(sidecar);
    if (stop == nullptr && step.Outcome == Rename::TOutcome::Stops)
      stop = &step;
  }

  int unread = 0;
  for (std::size_t i = 0; i < rows; ++i) {
    if (Selection.Selected[i]) {
      ++selected;
      if (!planned[i]) {
        view.Cells[i].NewName = QStringLiteral("…");
        ++unread;
      }
      continue;
    }
    TCell& cell = view.Cells[i];
    if (planner.Sidecars().IsSidecar(i)) {
      cell.DateFrom = DateFromText(Rename::TDateSource::Sidecar);
      cell.Kind = TKind::NotSelected;
    } else if (const Rename::TReadResult* result = ReadingOf(i)) {
      cell = CellOf(result->Error ? planner.Stopped(i, result->Error)
                                  : planner.Plan(i, result->Reading, Mode));
      cell.Kind = TKind::NotSelected;
    }
  }

  // A shift that is none stops Start before any file.
  if (const auto* shift = std::get_if<Rename::TShiftTime>(&Mode); shift && !shift->Seconds) {
    view.Summary = Rename::MessageWithFullStop(
        QString::fromStdString(Rename::ShiftTextError(shift->Text).what()));
    return view;
  }
  if (selected == 0) {
    view.Summary = QStringLiteral("Keine Datei ausgewählt.");
    return view;
  }
  view.Summary =
      QStringLiteral("Start benennt %1 von %2 ausgewählten Dateien um").arg(renamed).arg(selected);
  if (unread > 0)
    view.Summary += QStringLiteral(", %1 noch nicht gelesen").arg(unread);
  if (stop != nullptr)
    view.Summary += QStringLiteral("; der Lauf hält bei %1 an").arg(NameText(stop->OldName));
  view.Summary += QLatin1Char('.');
  return view;
}

}  // namespace KalvoMainU
