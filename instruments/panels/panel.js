// What every instrument's control panel does. The program calls SetCtrlPanel with the name under
// which the instrument object is published; the page reads who runs it from the object's context.
var instrument = null;

function showContext(xml) {
    var doc = new DOMParser().parseFromString(xml, "application/xml");
    var text = function (name) {
        var node = doc.getElementsByTagName(name)[0];
        return node ? node.textContent : "";
    };
    document.getElementById("project").textContent = text("Project");
    document.getElementById("system").textContent = text("System");
    document.getElementById("changes").disabled = text("AllowInteractiveSysChanges") !== "true";
}

function SetCtrlPanel(objectName) {
    var bind = function () {
        instrument = pageChannel.objects[objectName];
        instrument.instrumentName(function (name) {
            document.getElementById("instrument").textContent = name;
        });
        instrument.context(function (xml) {
            showContext(xml);
            pageHost.setState("panel", objectName);
        });
    };
    if (typeof pageChannel !== "undefined")
        bind();
    else
        window.addEventListener("pagehostready", bind);
    return true;
}
