/*
 * Builds the suite's error type: tags that record where an error travelled, German texts for
 * runtime numbers, and turning any caught exception into a LumoError. from rethrows the exception
 * it is given and sorts it by catch clause. standardErrorText lays out the number, description and
 * the source those tags built up.
 */
#include "platform/LumoError.h"

namespace lumo {

LumoError::LumoError(qint32 number, QString description, QString source)
    : m_number(number)
    , m_description(std::move(description))
    , m_source(std::move(source))
{
}

LumoError &LumoError::addTag(QStringView tag)
{
    // Each tag goes on a line of its own after the source and ends with the line number 0: source
    // "X" with tag " cModel.OpenFile." becomes "X\r\n cModel.OpenFile.0".
    m_source += QLatin1String("\r\n");
    m_source += tag;
    m_source += QLatin1Char('0');
    m_what.clear();
    return *this;
}

const char *LumoError::what() const noexcept
{
    // Built once from the description and kept in the mutable cache, so the returned pointer stays
    // valid while the cache is not cleared.
    if (m_what.isEmpty())
        m_what = m_description.toUtf8();
    return m_what.constData();
}

QString LumoError::standardDescription(qint32 number)
{
    switch (number) {
    case 3: return QStringLiteral("Return ohne GoSub");
    case 5: return QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument");
    case 6: return QStringLiteral("Überlauf");
    case 7: return QStringLiteral("Nicht genügend Speicher");
    case 9: return QStringLiteral("Index außerhalb des gültigen Bereichs");
    case 11: return QStringLiteral("Division durch Null");
    case 13: return QStringLiteral("Typen unverträglich");
    case 48: return QStringLiteral("Fehler beim Laden einer DLL");
    case 52: return QStringLiteral("Dateiname oder -nummer falsch");
    case 53: return QStringLiteral("Datei nicht gefunden");
    case 55: return QStringLiteral("Datei bereits geöffnet");
    case 57: return QStringLiteral("Fehler beim Lesen/Schreiben des Geräts");
    case 58: return QStringLiteral("Datei existiert bereits");
    case 61: return QStringLiteral("Datenträger voll");
    case 62: return QStringLiteral("Einlesen hinter Dateiende");
    case 70: return QStringLiteral("Zugriff verweigert");
    case 75: return QStringLiteral("Fehler beim Zugriff auf Pfad/Datei");
    case 76: return QStringLiteral("Pfad nicht gefunden");
    case 91: return QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt");
    case 457: return QStringLiteral("Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet");
    default: return {};
    }
}

LumoError LumoError::runtime(qint32 number, QString source)
{
    return LumoError(number, standardDescription(number), std::move(source));
}

LumoError LumoError::from(const std::exception_ptr &error, const QString &source)
{
    try {
        std::rethrow_exception(error);
    } catch (const LumoError &e) {
        return e;
    } catch (const std::bad_alloc &) {
        return runtime(LumoErrors::OutOfMemory, source);
    } catch (const std::exception &e) {
        QString text = QString::fromUtf8(e.what());
        // A standard exception whose what() is empty gets error 5's standard text instead.
        if (text.isEmpty())
            text = standardDescription(LumoErrors::InvalidArgument);
        return LumoError(LumoErrors::InvalidArgument, text, source);
    } catch (...) {
        return runtime(LumoErrors::InvalidArgument, source);
    }
}

LumoError LumoError::fromCurrent(const QString &source)
{
    return from(std::current_exception(), source);
}

QString standardErrorText(const LumoError &error, QStringView handlerTag)
{
    // Lines joined by CR LF; a handler tag T gives a last line of "T0", the 0 standing for the
    // line number.
    return QLatin1String("Error: ") + QString::number(error.number())
        + QLatin1String("\r\nDescription: ") + error.description()
        + QLatin1String("\r\nSource: ") + error.source()
        + QLatin1String("\r\n") + handlerTag.toString() + QLatin1Char('0');
}

} // namespace lumo
