// What a panel page reaches of its instrument object over the web channel. It lives on the main
// thread with the page; the object itself belongs to the panel's thread and holds nothing that
// changes after the page has been told of it, so reading it here needs no lock. Changes the page asks
// for are handed on (to the panel's thread) and answered at once, so a slow server never holds up the
// page or the main window.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class InstrumentPanelControl;

class PanelChannel : public QObject
{
    Q_OBJECT

public:
    using ChangeRequest = std::function<bool(const QString& name, double value)>;

    // Without `requestChange` the page may read but not change the instrument.
    explicit PanelChannel(const InstrumentPanelControl& control, ChangeRequest requestChange = {},
                          QObject* parent = nullptr);

public slots:
    QString instrumentName() const;
    int address() const;
    // The context XML the object was given.
    QString context() const;
    // Asks for a change of one of the instrument's readings; true when it was handed on.
    bool setValue(const QString& name, double value);

private:
    const InstrumentPanelControl& m_control;
    ChangeRequest m_requestChange;
};
