// SPDX-License-Identifier: GPL-3.0-or-later
#include "Messages.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <string>

#include "Errors.h"
#include "TimeShift.h"

namespace KalvoMainU {
namespace {

class TMessages {
  Q_DECLARE_TR_FUNCTIONS(KalvoMainU::Messages)

 public:
  static QString Of(const std::exception_ptr& Error);
};

QString Decoded(const std::string& Name) {
  return QFile::decodeName(QByteArray::fromStdString(Name));
}

QString Reason(const Platform::FileSystemError& Error) {
  return QString::fromStdString(Platform::SystemReason(Error.Error()));
}

QString TMessages::Of(const std::exception_ptr& Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const Rename::ShiftTextError& e) {
    return tr("'%1' ist keine gültige Zeitverschiebung. Beispiele: +1:00, -0:03:20, -1 02:00")
        .arg(QString::fromStdString(e.Text()));
  } catch (const Platform::RangeError&) {
    return tr("Fehler bei Bereichsprüfung");
  } catch (const Platform::OverflowError&) {
    return tr("Integerüberlauf");
  } catch (const Platform::DivisionError&) {
    return tr("Division durch Null");
  } catch (const Platform::ConversionError& e) {
    return tr("'%1' ist kein gültiger Integerwert").arg(QString::fromStdString(e.Text()));
  } catch (const Platform::DateEncodingError&) {
    return tr("Ungültiges Argument für Codierung des Datums");
  } catch (const Platform::FileOpenError& e) {
    return tr("Datei %1 kann nicht geöffnet werden").arg(Decoded(e.FileName()));
  } catch (const Platform::FileReadError& e) {
    return tr("Datei %1 kann nicht gelesen werden: %2").arg(Decoded(e.FileName()), Reason(e));
  } catch (const Platform::FileRenameError& e) {
    return tr("Datei %1 kann nicht umbenannt werden: %2").arg(Decoded(e.FileName()), Reason(e));
  } catch (const std::exception& e) {
    // No error of the program's own (memory ran out): the library's words are all there is.
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return tr("Unbekannter Fehler");
}

// In the order of TPassReason.
constexpr const char* PassReasons[] = {
    QT_TRANSLATE_NOOP("KalvoMainU::Messages", "nicht mehr vorhanden"),
    QT_TRANSLATE_NOOP("KalvoMainU::Messages", "durch eine andere Datei ersetzt"),
    QT_TRANSLATE_NOOP("KalvoMainU::Messages", "seit dem Umbenennen geändert"),
    QT_TRANSLATE_NOOP("KalvoMainU::Messages", "der alte Name ist vergeben"),
};
static_assert(std::size(PassReasons) == std::size_t(Rename::TPassReason::OldNameTaken) + 1);

}  // namespace

QString MessageWithFullStop(const QString& Message) {
  if (!Message.isEmpty() && Message.back() > QLatin1Char('.'))
    return Message + QLatin1Char('.');
  return Message;
}

QString ErrorText(const std::exception_ptr& Error) {
  return Error ? TMessages::Of(Error) : QString();
}

QString ShownMessage(const std::exception_ptr& Error) {
  return MessageWithFullStop(ErrorText(Error));
}

QString PassReasonText(Rename::TPassReason Reason) {
  return TMessages::tr(PassReasons[std::size_t(Reason)]);
}

QString PassedOverMessage(const std::vector<Rename::TPassedOver>& PassedOver) {
  if (PassedOver.empty())
    return {};
  QStringList lines{TMessages::tr("Nicht zurückbenannt:")};
  for (std::size_t i = 0; i < PassedOver.size() && i < MessageLines; ++i) {
    const Rename::TPassedOver& p = PassedOver[i];
    lines.push_back(
        TMessages::tr("%1 → %2: %3")
            .arg(Decoded(p.Rename.NewName), Decoded(p.Rename.OldName), PassReasonText(p.Reason)));
  }
  if (PassedOver.size() > MessageLines)
    lines.push_back(
        TMessages::tr("… und %Ln weitere.", nullptr, int(PassedOver.size() - MessageLines)));
  return lines.join(QLatin1Char('\n'));
}

QString UnreadFolderText(const Platform::TFolderTree::TUnread& Unread) {
  return TMessages::tr("Ordner %1 kann nicht gelesen werden: %2")
      .arg(Decoded(Unread.Path), QString::fromStdString(Platform::SystemReason(Unread.Error)));
}

QString UnreadFoldersMessage(const std::vector<Platform::TFolderTree::TUnread>& Unread) {
  if (Unread.empty())
    return {};
  QStringList lines{TMessages::tr(
      "Diese Ordner konnten nicht gelesen werden, ihre Dateien fehlen in der Liste:")};
  for (std::size_t i = 0; i < Unread.size() && i < MessageLines; ++i)
    lines.push_back(TMessages::tr("%1: %2").arg(
        Decoded(Unread[i].Path), QString::fromStdString(Platform::SystemReason(Unread[i].Error))));
  if (Unread.size() > MessageLines)
    lines.push_back(
        TMessages::tr("… und %Ln weitere.", nullptr, int(Unread.size() - MessageLines)));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace KalvoMainU
