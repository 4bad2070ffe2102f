<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>GridFilter</name>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Last Week</source>
        <translation>Letzte Woche</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>Next Week</source>
        <translation>Nächste Woche</translation>
    </message>
    <message>
        <source>Last Month</source>
        <translation>Letzter Monat</translation>
    </message>
    <message>
        <source>This Month</source>
        <translation>Dieser Monat</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>Nächster Monat</translation>
    </message>
    <message>
        <source>Last Year</source>
        <translation>Letztes Jahr</translation>
    </message>
    <message>
        <source>This Year</source>
        <translation>Dieses Jahr</translation>
    </message>
    <message>
        <source>Next Year</source>
        <translation>Nächstes Jahr</translation>
    </message>
    <message>
        <source>between</source>
        <translation>zwischen</translation>
    </message>
    <message>
        <source>not between</source>
        <translation>nicht zwischen</translation>
    </message>
    <message>
        <source>is blank</source>
        <translation>ist leer</translation>
    </message>
    <message>
        <source>is not blank</source>
        <translation>ist nicht leer</translation>
    </message>
    <message>
        <source>is</source>
        <translation>ist</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source> OR </source>
        <translation> ODER </translation>
    </message>
    <message>
        <source> AND </source>
        <translation> UND </translation>
    </message>
</context>
<context>
    <name>GridPrinter</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>GridValue</name>
    <message>
        <source>True</source>
        <translation>Wahr</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Falsch</translation>
    </message>
</context>
<context>
    <name>TFrmBase</name>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TGridDataController</name>
    <message>
        <source>COUNT=%1</source>
        <translation>ANZAHL=%1</translation>
    </message>
    <message>
        <source>SUM=%1</source>
        <translation>SUMME=%1</translation>
    </message>
    <message>
        <source>MIN=%1</source>
        <translation>MIN=%1</translation>
    </message>
    <message>
        <source>MAX=%1</source>
        <translation>MAX=%1</translation>
    </message>
    <message>
        <source>AVG=%1</source>
        <translation>MITTEL=%1</translation>
    </message>
</context>
<context>
    <name>TGridFieldChooser</name>
    <message>
        <source>Customize</source>
        <translation>Anpassen</translation>
    </message>
</context>
<context>
    <name>TGridFilterBar</name>
    <message>
        <source>Clear Filter</source>
        <translation>Filter löschen</translation>
    </message>
    <message>
        <source>Filter active</source>
        <translation>Filter aktiv</translation>
    </message>
</context>
<context>
    <name>TGridFilterPopup</name>
    <message>
        <source>(All)</source>
        <translation>(Alle)</translation>
    </message>
    <message>
        <source>(Blanks)</source>
        <translation>(Leere)</translation>
    </message>
    <message>
        <source>(NonBlanks)</source>
        <translation>(Nicht leere)</translation>
    </message>
</context>
<context>
    <name>TGridFooterMenu</name>
    <message>
        <source>Sum</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>TGridGroupByBox</name>
    <message>
        <source>Drag a column header here to group by that column</source>
        <translation>Ziehen Sie eine Spaltenüberschrift hierher, um nach dieser Spalte zu gruppieren</translation>
    </message>
</context>
<context>
    <name>TGridHeaderMenu</name>
    <message>
        <source>Sort Ascending</source>
        <translation>Aufsteigend sortieren</translation>
    </message>
    <message>
        <source>Sort Descending</source>
        <translation>Absteigend sortieren</translation>
    </message>
    <message>
        <source>Clear Sorting</source>
        <translation>Sortierung aufheben</translation>
    </message>
    <message>
        <source>Group By This Field</source>
        <translation>Nach diesem Feld gruppieren</translation>
    </message>
    <message>
        <source>Remove from grouping</source>
        <translation>Aus der Gruppierung entfernen</translation>
    </message>
    <message>
        <source>Group By Box</source>
        <translation>Gruppierungsbereich</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Fußzeile</translation>
    </message>
    <message>
        <source>Group Footers</source>
        <translation>Gruppenfußzeilen</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Align Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Remove This Column</source>
        <translation>Diese Spalte entfernen</translation>
    </message>
    <message>
        <source>Field Chooser</source>
        <translation>Feldauswahl</translation>
    </message>
    <message>
        <source>Best Fit</source>
        <translation>Optimale Breite</translation>
    </message>
    <message>
        <source>Best Fit (all columns)</source>
        <translation>Optimale Breite (alle Spalten)</translation>
    </message>
</context>
</TS>
