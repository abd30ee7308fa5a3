// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviewCells.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTime>

#include "Errors.h"
#include "StepText.h"
#include "UndoRun.h"

namespace KalvoMainU {
namespace {

using TCell = TFolderListModel::TPreviewCell;
using TKind = TCell::TKind;

QString NameText(const std::string& Name) {
  return QFile::decodeName(QByteArray::fromStdString(Name));
}

// A new name as a row shows it: the file's own, for a file below is renamed in its folder.
QString NewNameText(const std::string& Name) {
  return NameText(std::string(Rename::FileNameOf(Name)));
}

// Who has the name that a step could not take.
QString TakenByText(const Rename::TStep& Step) {
  const QString name = NewNameText(Step.TakenName);
  switch (Step.TakenBy) {
    case Rename::TTakenBy::File:
      return QStringLiteral("Den neuen Namen „%1“ hat schon eine Datei dieses Ordners.").arg(name);
    case Rename::TTakenBy::Other:
      return QStringLiteral("Den neuen Namen „%1“ hat schon ein Unterordner dieses Ordners.")
          .arg(name);
    case Rename::TTakenBy::EarlierStep:
      return QStringLiteral("Den neuen Namen „%1“ bekommt schon „%2“, weiter oben ausgewählt.")
          .arg(name, NameText(Step.TakenByName));
    case Rename::TTakenBy::Nobody:
      break;
  }
  return {};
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
      cell.NewName = NewNameText(Step.NewName);
      break;
    case Rename::TOutcome::AlreadyNamed:
      cell.NewName = QStringLiteral("bleibt: schon so benannt");
      break;
    case Rename::TOutcome::NameTaken:
      cell.NewName = QStringLiteral("bleibt: neuer Name vergeben");
      cell.Why = TakenByText(Step);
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

// "1 Datei", "2 Dateien".
QString Files(std::size_t Count) {
  return Count == 1 ? QStringLiteral("1 Datei") : QStringLiteral("%1 Dateien").arg(Count);
}

}  // namespace

QString ListingProgressText(std::size_t Folders, std::size_t Files) {
  const QLocale locale;
  return QStringLiteral("Liste wird aufgebaut: %1 Ordner, %2 %3 gefunden …")
      .arg(locale.toString(qulonglong(Folders)), locale.toString(qulonglong(Files)),
           Files == 1 ? QStringLiteral("Datei") : QStringLiteral("Dateien"));
}

QString UnreadFoldersMessage(const std::vector<Platform::TFolderTree::TUnread>& Unread) {
  if (Unread.empty())
    return {};
  QStringList lines{QStringLiteral(
      "Diese Ordner konnten nicht gelesen werden, ihre Dateien fehlen in der Liste:")};
  for (std::size_t i = 0; i < Unread.size() && i < Rename::MessageLines; ++i)
    lines.push_back(NameText(Unread[i].Path) + QStringLiteral(": ") +
                    QString::fromStdString(Platform::SystemReason(Unread[i].Error)));
  if (Unread.size() > Rename::MessageLines)
    lines.push_back(
        QString::fromUtf8("… und %1 weitere.").arg(Unread.size() - Rename::MessageLines));
  return lines.join(QLatin1Char('\n'));
}

QString RunDoneText(std::size_t Renamed, std::size_t Kept, bool Stopped) {
  QString text = Renamed == 0
                     ? QStringLiteral("Keine Datei umbenannt, %1 behalten").arg(Kept)
                     : QStringLiteral("%1 umbenannt, %2 behalten").arg(Files(Renamed)).arg(Kept);
  if (Stopped)
    text += QStringLiteral(", dann angehalten");
  if (Renamed > 0)
    text += QStringLiteral("; Rückgängig (Strg+Z) benennt sie zurück");
  return text + QLatin1Char('.');
}

QString UndoDoneText(std::size_t TakenBack, std::size_t PassedOver, bool Stopped, bool MoreRuns) {
  QString text =
      QStringLiteral("%1 zurückbenannt, %2 übergangen").arg(Files(TakenBack)).arg(PassedOver);
  if (Stopped)
    text += QStringLiteral(", dann angehalten; Rückgängig nimmt den Rest zurück");
  else if (MoreRuns)
    text += QStringLiteral("; Rückgängig nimmt den Lauf davor zurück");
  return text + QLatin1Char('.');
}

QStringList ReadingLines(const Rename::TReadResult& Result) {
  if (Result.Error)
    return {};
  QStringList lines;
  if (Result.Reading.DateInside) {
    const Rename::TNameNumbers& n = Result.Reading.DateNumbers;
    const QDate day(n.Year, n.Month, n.Day);
    const QTime time(n.Hour, n.Minute, n.Second);
    // A date the calendar lacks is shown as the file holds it.
    const QString taken = day.isValid() && time.isValid()
                              ? QLocale().toString(day, QLocale::ShortFormat) + QLatin1Char(' ') +
                                    time.toString(QStringLiteral("HH:mm:ss"))
                              : QStringLiteral("%1-%2-%3 %4:%5:%6")
                                    .arg(n.Year, 4, 10, QLatin1Char('0'))
                                    .arg(n.Month, 2, 10, QLatin1Char('0'))
                                    .arg(n.Day, 2, 10, QLatin1Char('0'))
                                    .arg(n.Hour, 2, 10, QLatin1Char('0'))
                                    .arg(n.Minute, 2, 10, QLatin1Char('0'))
                                    .arg(n.Second, 2, 10, QLatin1Char('0'));
    lines << QStringLiteral("Aufgenommen: %1").arg(taken);
  }
  return lines;
}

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

TPreviewView PreviewOf(const Rename::TListedFolder& Folder, const std::vector<bool>& Selected,
                       const Rename::TMode& Mode,
                       const std::function<const Rename::TReadResult*(std::size_t)>& ReadingOf) {
  const std::size_t rows = Folder.Size();
  TPreviewView view;
  view.Cells.resize(rows);
  const std::vector<Rename::TStep> steps =
      Rename::PlanFromReadings(Rename::TStepPlanner(Folder, Selected), Mode, ReadingOf);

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
    if (Selected[i]) {
      ++selected;
      if (!planned[i]) {
        view.Cells[i].NewName = QStringLiteral("…");
        ++unread;
      }
      continue;
    }
    TCell& cell = view.Cells[i];
    if (!Folder.IsRead(i)) {
      cell.DateFrom = DateFromText(Rename::TDateSource::Sidecar);
      cell.Kind = TKind::NotSelected;
    } else if (const Rename::TReadResult* result = ReadingOf(i)) {
      cell = CellOf(Rename::PlanAlone(Folder, i, *result, Mode));
      cell.Kind = TKind::NotSelected;
    }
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
