// What every instrument's control panel does. The program calls SetCtrlPanel with the name under
// which the instrument object is published; the page reads who runs it from the object's context. Its
// setting buttons (data-setting, data-value) change the instrument, for a user the context allows to.
var instrument = null;

function showContext(xml) {
    var doc = new DOMParser().parseFromString(xml, "application/xml");
    var text = function (name) {
        var node = doc.getElementsByTagName(name)[0];
        return node ? node.textContent : "";
    };
    document.getElementById("project").textContent = text("Project");
    document.getElementById("system").textContent = text("System");
    var allowed = text("AllowInteractiveSysChanges") === "true";
    settingButtons().forEach(function (button) {
        button.disabled = !allowed;
    });
}

function settingButtons() {
    return Array.prototype.slice.call(document.querySelectorAll("button[data-setting]"));
}

function changeSetting(button) {
    if (!instrument)
        return;
    var name = button.getAttribute("data-setting");
    instrument.setValue(name, Number(button.getAttribute("data-value")), function (sent) {
        document.getElementById("sent").textContent = sent ? button.textContent + " sent" : "Not sent";
    });
}

window.addEventListener("DOMContentLoaded", function () {
    settingButtons().forEach(function (button) {
        button.addEventListener("click", function () {
            changeSetting(button);
        });
    });
});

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
