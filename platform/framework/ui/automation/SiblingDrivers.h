// Drivers of the suite's sibling programs that the project tables, the run-samples window and the
// shell hand work to. Each makes the program visible and passes it one piece of work.
#pragma once

#include "DispatchDriver.h"

namespace automation {

// What every sibling program answers: its window's visibility.
class SiblingDriver : public DispatchDriver
{
public:
    using DispatchDriver::DispatchDriver;
    void SetVisible(bool visible);
};

class IOmbrey : public SiblingDriver // the message centre
{
public:
    IOmbrey() : SiblingDriver(interfaces::MessageCentre) {}
};

class IFenwise : public SiblingDriver // the report viewer
{
public:
    IFenwise() : SiblingDriver(interfaces::ReportViewer) {}
    void ShowRpts(std::int32_t kind, const IdList& ids);
};

class ICompare : public SiblingDriver
{
public:
    ICompare() : SiblingDriver(interfaces::Compare) {}
    // The selection as archived per-project lists (kind, project, service node, ids), so that ids of
    // several projects stay apart.
    void CompareIdsSet(const std::string& archivedSet);
};

class IReport : public SiblingDriver // the report-method editor (Paxlow)
{
public:
    IReport() : SiblingDriver(interfaces::Report) {}
    std::int32_t EditMethod(const CString& name);
    std::int32_t NewMethod(); // 1 = success
};

class IQuarlet : public SiblingDriver // the processing-method editor
{
public:
    IQuarlet() : SiblingDriver(interfaces::ProcessingEditor) {}
    std::int32_t EditMethod(const CString& name);
    void FakeModal(bool on);
};

class IStibbon : public SiblingDriver // the method-set editor
{
public:
    IStibbon() : SiblingDriver(interfaces::MethodSetEditor) {}
    std::int32_t EditMethod(const CString& name);
};

class ICrellingTrail : public SiblingDriver // the system audit trail
{
public:
    ICrellingTrail() : SiblingDriver(interfaces::AuditTrail) {}
    void SetProjects(const CString& projects);
};

class IValidationCenter : public SiblingDriver // Harlind
{
public:
    IValidationCenter() : SiblingDriver(interfaces::ValidationCenter) {}
    void ValCtrData(std::int32_t kind, const IdList& ids);
};

class IValidationResult : public SiblingDriver // Morrant
{
public:
    IValidationResult() : SiblingDriver(interfaces::ValidationResult) {}
    void ValResultData(std::int32_t kind, const IdList& ids);
};

// The instrument tool programs reached as "Venbrook:", "Sorrelby:", "quintell:" + system and "Dorlake".
class IToolProgram : public SiblingDriver
{
public:
    IToolProgram() : SiblingDriver(interfaces::Tool) {}
    void SelectSystem(const CString& node, const CString& system, const CString& text3, const CString& text4);
};

} // namespace automation
