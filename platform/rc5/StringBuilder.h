/*
 * Accumulates text in one QString behind the cStringBuilder interface: Append and AppendNL add to
 * its end, ToString returns the text so far, and Clear empties it.
 */
#pragma once
#include "platform/rc5/RichClient.h"

namespace lumo {

class StringBuilder final : public rc5::cStringBuilder
{
public:
    void Append(QStringView text) override { m_text.append(text); }
    void AppendNL(QStringView text, QStringView lineEnd) override
    {
        m_text.append(text);
        m_text.append(lineEnd);
    }
    QString ToString() const override { return m_text; }
    int Length() const override { return int(m_text.size()); }
    void Clear() override { m_text.clear(); }

private:
    QString m_text;
};

} // namespace lumo
