/*
 * Keeps one message per kind of write, where empty text means no failure.
 */
#include "StorageHealth.h"

#include <cstdio>

void StorageHealth::Failed(Kind kind, const QString& message)
{
    // Compared before the assignment, so a changed message is logged again, as is one that returns
    // after Succeeded.
    if (m_failures[kind] != message)
        std::fprintf(stderr, "kestrawn-acqd: %s\n", qPrintable(message));
    m_failures[kind] = message;
}

bool StorageHealth::IsFailing() const
{
    return !Message().isEmpty();
}

QString StorageHealth::Message() const
{
    for (const QString& failure : m_failures)
        if (!failure.isEmpty())
            return failure;
    return {};
}
