// What every instrument's line-parameter page does. The program hands the page the line's parameter
// XML (EditXML) and on OK asks for it back (ValidateAndReturn); an empty answer refuses the input. A
// line's XML may carry the parameters of several instruments: a page changes only its own element.
var lineXml = null;

function ownElementName() {
    return document.documentElement.getAttribute("data-instrument");
}

function parameterFields() {
    return Array.prototype.slice.call(document.querySelectorAll("input[data-parameter]"));
}

function ownElement(doc) {
    var found = doc.documentElement.getElementsByTagName(ownElementName());
    return found.length > 0 ? found[0] : null;
}

function EditXML(xml, title) {
    var doc = new DOMParser().parseFromString(xml, "application/xml");
    // Something that is no parameter XML is left alone: OK then starts the parameters afresh.
    if (doc.getElementsByTagName("parsererror").length > 0)
        return false;
    lineXml = doc;
    document.getElementById("title").textContent = title;
    var own = ownElement(doc);
    parameterFields().forEach(function (field) {
        var name = field.getAttribute("data-parameter");
        if (own && own.hasAttribute(name))
            field.value = own.getAttribute(name);
    });
    return true;
}

function refuse(field, text) {
    document.getElementById("message").textContent = text;
    field.focus();
    return "";
}

function ValidateAndReturn() {
    var fields = parameterFields();
    for (var i = 0; i < fields.length; ++i) {
        var field = fields[i];
        var text = field.value.trim();
        if (text === "")
            continue;
        var value = Number(text);
        var low = Number(field.getAttribute("min"));
        var high = Number(field.getAttribute("max"));
        if (isNaN(value) || value < low || value > high)
            return refuse(field, field.getAttribute("data-label") + " must lie between " + low + " and " +
                                     high + ".");
    }
    var doc = lineXml || new DOMParser().parseFromString("<LineParameters/>", "application/xml");
    var own = ownElement(doc);
    if (!own) {
        own = doc.createElement(ownElementName());
        doc.documentElement.appendChild(own);
    }
    fields.forEach(function (field) {
        var name = field.getAttribute("data-parameter");
        var text = field.value.trim();
        if (text === "")
            own.removeAttribute(name);
        else
            own.setAttribute(name, String(Number(text)));
    });
    return new XMLSerializer().serializeToString(doc);
}
