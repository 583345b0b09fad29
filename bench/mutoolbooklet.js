// The benchmarks' booklet made by MuPDF, to time beside the generation:
//     mutool run mutoolbooklet.js IN.pdf OUT.pdf
// Every page of the input as a form, 1 x 2 on a sheet of twice its width, in booklet order,
// both sides; the page's content stream is taken as stored, its resources copied once.
var input = new PDFDocument(scriptArgs[0]);
var output = new PDFDocument();
var graft = output.newGraftMap();
var count = input.countPages();
var padded = Math.ceil(count / 4) * 4;

function pageObject(index) {
    return input.findPage(index);
}

function inherited(page, key) {
    for (var node = page; node && node.isDictionary(); node = node.get("Parent")) {
        var value = node.get(key);
        if (!value.isNull())
            return value;
    }
    return null;
}

function form(index) {
    var page = pageObject(index);
    var contents = page.get("Contents");
    var dictionary = output.newDictionary();
    dictionary.put("Type", output.newName("XObject"));
    dictionary.put("Subtype", output.newName("Form"));
    dictionary.put("BBox", graft.graftObject(inherited(page, "MediaBox")));
    dictionary.put("Resources", graft.graftObject(inherited(page, "Resources")));
    var filter = contents.get("Filter");
    if (!filter.isNull())
        dictionary.put("Filter", graft.graftObject(filter));
    return output.addRawStream(contents.readRawStream(), dictionary);
}

var box = inherited(pageObject(0), "MediaBox");
var width = box.get(2) - box.get(0);
var height = box.get(3) - box.get(1);
for (var side = 0; side < padded / 2; ++side) {
    var sheet = Math.floor(side / 2);
    var front = side % 2 == 0;
    var left = front ? padded - 1 - 2 * sheet : 2 * sheet + 1;
    var right = front ? 2 * sheet : padded - 2 - 2 * sheet;
    var xobjects = output.newDictionary();
    var content = "";
    [[left, 0], [right, width]].forEach(function (placed) {
        if (placed[0] >= count)
            return;
        var name = "Fm" + placed[0];
        xobjects.put(name, form(placed[0]));
        content += "q 1 0 0 1 " + placed[1] + " 0 cm /" + name + " Do Q\n";
    });
    var resources = output.newDictionary();
    resources.put("XObject", xobjects);
    output.insertPage(-1, output.addPage([0, 0, 2 * width, height], 0, resources, content));
}
output.save(scriptArgs[1], "");
