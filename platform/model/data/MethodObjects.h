// The stored objects made with one version of a method, by the method's kind: what the method table
// shows when methods are viewed as sample sets, injections, channels, results, result sets or curves. A kind
// that makes no such objects adds nothing. Each answers 0 or the database's status; ids are appended.
#pragma once

#include <QtGlobal>

class Ids;

namespace MethodObjects {

// Instrument methods: the sets run with them; sample-set methods: the sets run from them.
int SampleSets(quint32 methodId, int kind, Ids& out);
// Instrument methods: the injections made with them.
int Injections(quint32 methodId, int kind, Ids& out);
// Instrument methods: the channels acquired with them.
int Channels(quint32 methodId, int kind, Ids& out);
// Instrument methods: the results of their channels; processing methods: the results they made.
int Results(quint32 methodId, int kind, Ids& out);
// The result sets of those results; sample-set methods: the result sets of their sample sets.
int ResultSets(quint32 methodId, int kind, Ids& out);
// Instrument and processing methods: the molecular-weight distribution curves made under them.
int GpcCurves(quint32 methodId, int kind, Ids& out);
// Instrument methods: the calibration curves with a point from their channels; processing methods: the
// curves of their calibrations.
int CalibrationCurves(quint32 methodId, int kind, Ids& out);

} // namespace MethodObjects
