// A request to the node's processing server: the objects (their kind and ids), what to do with them
// (process, print a report, export, each with where its method comes from and its name), the processing
// options, and who asks from where (the database information and the signature's comment). It never holds
// a credential: the server proves the user on its own connection. Travels as one CBOR map.
#pragma once

#include <QCborMap>
#include <base/data/Ids.h>
#include <framework/core/CString.h>

class ProcSrvReq
{
public:
    // Where a section's method comes from.
    enum MethodSource
    {
        kNoneChosen = 0,
        kMethod = 1,    // a processing, report or export method of its own
        kMethodSet = 2, // the method set names it
    };

    struct Section
    {
        bool on = false;
        int source = kNoneChosen;
        CString method;
    };

    Ids ids;
    int objectKind = 0;
    Section process;
    Section report;
    Section exportSection;
    // 1 unless the results are processed again with the methods they were made with.
    int newProcessing = 1;
    bool clearCalibration = false; // start the calibration afresh
    // What processing does with calibrations.
    enum CalibrationChoice
    {
        kCalibrateByType = 1, // standards calibrate, unknowns are quantitated
        kIntegrateOnly = 2,
        kQuantitateAll = 3, // every result quantitated with the calibration there is
    };
    int calibrationChoice = kCalibrateByType;
    CString printer;
    int reserved = 0; // always 0; kept for the server's format

    void SetDbInfo(const CString& node, const CString& project, const CString& user)
    {
        m_node = node;
        m_project = project;
        m_user = user;
    }
    void SetATComment(const CString& comment) { m_comment = comment; }
    const CString& Node() const { return m_node; }
    const CString& Project() const { return m_project; }
    const CString& User() const { return m_user; }
    const CString& Comment() const { return m_comment; }

    QCborMap ToCbor() const;
    // False when a field has the wrong type or a value outside what a request allows.
    static bool FromCbor(const QCborMap& map, ProcSrvReq& out);

private:
    CString m_node;
    CString m_project;
    CString m_user;
    CString m_comment;
};
