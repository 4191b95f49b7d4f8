# Strips the stored results of each written workbook (openpyxl keeps formulas only), changes
# the interest in a copy of the first, recalculates all of them with LibreOffice in one run
# (its own profile, set to recalculate every workbook it loads) and prints, as JSON, every row
# of "Kalkulation" (and of "Zehn Jahre": "storedYears", "recalculatedYears"): as written
# ("stored"), as recalculated, for the changed copy, and the
# value of each assumption's name (a name of one cell of "Annahmen").
# Arguments: a work folder, the LibreOffice program, the workbooks.
import json, os, subprocess, sys, openpyxl
out, soffice, files = sys.argv[1], sys.argv[2], sys.argv[3:]

def rows(path, name="Kalkulation"):
    sheet = openpyxl.load_workbook(path, data_only=True)[name]
    table = [[c.value for c in row] for row in sheet.iter_rows()]
    return [dict(zip(table[0], row)) for row in table[1:]]

def cell_of(book, name):
    sheet, ref = next(book.defined_names[name].destinations)
    return book[sheet][ref.replace("$", "")]

plain = []
for i, path in enumerate(files):
    book = openpyxl.load_workbook(path)
    plain.append(os.path.join(out, "plain%d.xlsx" % i))
    book.save(plain[-1])
book = openpyxl.load_workbook(files[0])
cell_of(book, "Zinssatz").value = 0.045
plain.append(os.path.join(out, "changed.xlsx"))
book.save(plain[-1])

profile = os.path.join(out, "profile")
os.makedirs(os.path.join(profile, "user"))
with open(os.path.join(profile, "user", "registrymodifications.xcu"), "w") as f:
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><oor:items"
            " xmlns:oor=\"http://openoffice.org/2001/registry\">"
            "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\">"
            "<prop oor:name=\"OOXMLRecalcMode\" oor:op=\"fuse\"><value>0</value></prop>"
            "</item></oor:items>")
recalculated = os.path.join(out, "recalculated")
subprocess.run([soffice, "--headless", "--norestore", "--nolockcheck",
                "-env:UserInstallation=file://" + profile, "--convert-to", "xlsx",
                "--outdir", recalculated] + plain,
               check=True, env=dict(os.environ, HOME=out), stdout=subprocess.DEVNULL,
               timeout=240)
done = [rows(os.path.join(recalculated, os.path.basename(p))) for p in plain]
book = openpyxl.load_workbook(files[0], data_only=True)
names = {}
for name in book.defined_names.definedName:
    # The assumptions: names of one cell of "Annahmen" (not the formulas' names, nor the
    # cells of a row of "Kalkulation").
    if not name.value.startswith("Annahmen!"):
        continue
    sheet, ref = next(name.destinations)
    if ":" not in ref:
        value = book[sheet][ref.replace("$", "")].value
        names[name.name] = value if isinstance(value, (int, float)) or value is None else str(value)
years = [rows(os.path.join(recalculated, os.path.basename(p)), "Zehn Jahre") for p in plain]
print(json.dumps({"stored": [rows(p) for p in files], "recalculated": done[:-1],
                  "storedYears": [rows(p, "Zehn Jahre") for p in files],
                  "recalculatedYears": years[:-1],
                  "changed": done[-1], "names": names}))
