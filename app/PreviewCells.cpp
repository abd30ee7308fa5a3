// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviewCells.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTime>
#include <array>

#include "Messages.h"

namespace KalvoMainU {
namespace {

// The context of the preview's texts.
class TPreview {
  Q_DECLARE_TR_FUNCTIONS(KalvoMainU::Preview)
};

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
      return TPreview::tr("Den neuen Namen „%1“ hat schon eine Datei dieses Ordners.").arg(name);
    case Rename::TTakenBy::Other:
      return TPreview::tr("Den neuen Namen „%1“ hat schon ein Unterordner dieses Ordners.")
          .arg(name);
    case Rename::TTakenBy::EarlierStep:
      return TPreview::tr("Den neuen Namen „%1“ bekommt schon „%2“, weiter oben ausgewählt.")
          .arg(name, NameText(Step.TakenByName));
    case Rename::TTakenBy::Nobody:
      break;
  }
  return {};
}

// The words of the cells, translated once for a whole preview rather than for every row of it.
struct TCellTexts {
  QString AlreadyNamed = TPreview::tr("bleibt: schon so benannt");
  QString NameTaken = TPreview::tr("bleibt: neuer Name vergeben");
  QString OldNameGone = TPreview::tr("bleibt: Datei fehlt");
  QString PictureNotRenamed = TPreview::tr("bleibt: Bild wird nicht umbenannt");
  std::array<QString, 2 * (static_cast<std::size_t>(Rename::TDateSource::Unknown) + 1)> DateFrom;

  TCellTexts() {
    for (std::size_t i = 0; i < DateFrom.size(); ++i)
      DateFrom[i] = DateFromText(static_cast<Rename::TDateSource>(i / 2), i % 2 == 1);
  }
  const QString& DateFromOf(Rename::TDateSource Source, bool Unshifted = false) const {
    return DateFrom[2 * static_cast<std::size_t>(Source) + (Unshifted ? 1 : 0)];
  }
};

// In words, never by colour alone.
TCell CellOf(const Rename::TStep& Step, const TCellTexts& Texts) {
  TCell cell;
  cell.DateFrom = Texts.DateFromOf(Step.Source, Step.Unshifted);
  cell.Kind = TKind::Kept;
  switch (Step.Outcome) {
    case Rename::TOutcome::Rename:
      cell.Kind = TKind::Renamed;
      cell.NewName = NewNameText(Step.NewName);
      break;
    case Rename::TOutcome::AlreadyNamed:
      cell.NewName = Texts.AlreadyNamed;
      break;
    case Rename::TOutcome::NameTaken:
      cell.NewName = Texts.NameTaken;
      cell.Why = TakenByText(Step);
      break;
    case Rename::TOutcome::OldNameGone:
      cell.NewName = Texts.OldNameGone;
      break;
    case Rename::TOutcome::PictureNotRenamed:
      cell.NewName = Texts.PictureNotRenamed;
      break;
    case Rename::TOutcome::Stops:
      cell.Kind = TKind::Stops;
      cell.NewName = TPreview::tr("Fehler: %1").arg(ShownMessage(Step.Error));
      break;
  }
  return cell;
}

}  // namespace

TCell PreviewCellOf(const Rename::TStep& Step) {
  return CellOf(Step, TCellTexts());
}

QString ListingProgressText(std::size_t Folders, std::size_t Files) {
  return TPreview::tr("Liste wird aufgebaut: %L1 Ordner, %Ln Datei(en) gefunden …", nullptr,
                      int(Files))
      .arg(qulonglong(Folders));
}

// Each line by Start is one whole sentence per case, so that a language can order it its way.
QString RunDoneText(std::size_t Renamed, std::size_t Kept, bool Stopped) {
  const auto kept = qulonglong(Kept);
  if (Renamed == 0)
    return (Stopped ? TPreview::tr("Keine Datei umbenannt, %L1 behalten, dann angehalten.")
                    : TPreview::tr("Keine Datei umbenannt, %L1 behalten."))
        .arg(kept);
  const int renamed = int(Renamed);
  return (Stopped
              ? TPreview::tr("%Ln Datei(en) umbenannt, %L1 behalten, dann angehalten; Rückgängig "
                             "(Strg+Z) benennt sie zurück.",
                             nullptr, renamed)
              : TPreview::tr(
                    "%Ln Datei(en) umbenannt, %L1 behalten; Rückgängig (Strg+Z) benennt sie "
                    "zurück.",
                    nullptr, renamed))
      .arg(kept);
}

QString UndoDoneText(std::size_t TakenBack, std::size_t PassedOver, bool Stopped, bool MoreRuns) {
  const int takenBack = int(TakenBack);
  QString text;
  if (Stopped)
    text = TPreview::tr(
        "%Ln Datei(en) zurückbenannt, %L1 übergangen, dann angehalten; Rückgängig nimmt "
        "den Rest zurück.",
        nullptr, takenBack);
  else if (MoreRuns)
    text = TPreview::tr(
        "%Ln Datei(en) zurückbenannt, %L1 übergangen; Rückgängig nimmt den Lauf davor "
        "zurück.",
        nullptr, takenBack);
  else
    text = TPreview::tr("%Ln Datei(en) zurückbenannt, %L1 übergangen.", nullptr, takenBack);
  return text.arg(qulonglong(PassedOver));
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
    lines << TPreview::tr("Aufgenommen: %1").arg(taken);
  }
  if (!Result.Reading.Camera.empty())
    lines << TPreview::tr("Kamera: %1").arg(QString::fromStdString(Result.Reading.Camera));
  return lines;
}

QString DateFromText(Rename::TDateSource Source, bool Unshifted) {
  const QString text = [Source] {
    switch (Source) {
      case Rename::TDateSource::Inside:
        return TPreview::tr("Aufnahme");
      case Rename::TDateSource::Xmp:
        return TPreview::tr("Aufnahme (XMP)");
      case Rename::TDateSource::Iptc:
        return TPreview::tr("Aufnahme (IPTC)");
      case Rename::TDateSource::Takeout:
        return TPreview::tr("Takeout-JSON");
      case Rename::TDateSource::Name:
        return TPreview::tr("Dateiname");
      case Rename::TDateSource::FileTime:
        return TPreview::tr("Änderungszeit");
      case Rename::TDateSource::Sidecar:
        return TPreview::tr("folgt dem Bild");
      case Rename::TDateSource::Unknown:
        break;
    }
    return QString();
  }();
  return Unshifted ? UnshiftedText(text) : text;
}

QString UnshiftedText(const QString& Text) {
  return TPreview::tr("%1 (nicht verschoben)").arg(Text);
}

TPreviewView PreviewOf(const Rename::TListedFolder& Folder, const std::vector<bool>& Selected,
                       const Rename::TMode& Mode,
                       const std::function<const Rename::TReadResult*(std::size_t)>& ReadingOf) {
  const std::size_t rows = Folder.Size();
  const TCellTexts texts;
  TPreviewView view;
  view.Cells.resize(rows);
  const std::vector<Rename::TStep> steps =
      Rename::PlanFromReadings(Rename::TStepPlanner(Folder, Selected), Mode, ReadingOf);

  int selected = 0;
  int renamed = 0;
  const Rename::TStep* stop = nullptr;
  std::vector<bool> planned(rows, false);
  const auto show = [&](const Rename::TStep& Step) {
    view.Cells[Step.Index] = CellOf(Step, texts);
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
      cell.DateFrom = texts.DateFromOf(Rename::TDateSource::Sidecar);
      cell.Kind = TKind::NotSelected;
    } else if (const Rename::TReadResult* result = ReadingOf(i)) {
      cell = CellOf(Rename::PlanAlone(Folder, i, *result, Mode), texts);
      cell.Kind = TKind::NotSelected;
    }
  }
  if (selected == 0) {
    view.Summary = TPreview::tr("Keine Datei ausgewählt.");
    return view;
  }
  // The file a run stops at comes last, so that nothing in its name is taken for a placeholder.
  if (stop == nullptr && unread == 0)
    view.Summary =
        TPreview::tr("Start benennt %L1 von %Ln ausgewählten Dateien um.", nullptr, selected)
            .arg(renamed);
  else if (stop == nullptr)
    view.Summary =
        TPreview::tr("Start benennt %L1 von %Ln ausgewählten Dateien um, %L2 noch nicht gelesen.",
                     nullptr, selected)
            .arg(renamed)
            .arg(unread);
  else if (unread == 0)
    view.Summary =
        TPreview::tr("Start benennt %L1 von %Ln ausgewählten Dateien um; der Lauf hält bei %2 an.",
                     nullptr, selected)
            .arg(renamed)
            .arg(NameText(stop->OldName));
  else
    view.Summary = TPreview::tr(
                       "Start benennt %L1 von %Ln ausgewählten Dateien um, %L2 noch nicht "
                       "gelesen; der Lauf hält bei %3 an.",
                       nullptr, selected)
                       .arg(renamed)
                       .arg(unread)
                       .arg(NameText(stop->OldName));
  return view;
}

}  // namespace KalvoMainU
