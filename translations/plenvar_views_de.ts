<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DateTimeBoxes</name>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>„%1“ ist kein gültiges Datum</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid time</source>
        <translation>„%1“ ist keine gültige Uhrzeit</translation>
    </message>
</context>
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
    <name>GridStyleSheets</name>
    <message>
        <source>Slate</source>
        <translation>Schiefer</translation>
    </message>
    <message>
        <source>Meadow</source>
        <translation>Wiese</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>Sand</translation>
    </message>
    <message>
        <source>Lilac</source>
        <translation>Flieder</translation>
    </message>
    <message>
        <source>High Contrast</source>
        <translation>Hoher Kontrast</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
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
    <name>TCategoryTreeView</name>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>UnDone</source>
        <translation>Unerledigt</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
</context>
<context>
    <name>TDateBox</name>
    <message>
        <source>Calendar (Alt+Down)</source>
        <translation>Kalender (Alt+Unten)</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
</context>
<context>
    <name>TDurationEdit</name>
    <message>
        <source>You must enter a valid number.</source>
        <translation>Bitte geben Sie eine gültige Zahl ein.</translation>
    </message>
</context>
<context>
    <name>TFrmBase</name>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>TFrmBaseEdit</name>
    <message>
        <source>%1 [ New ]</source>
        <translation>%1 [ Neu ]</translation>
    </message>
    <message>
        <source>%1 [ Edit ]</source>
        <translation>%1 [ Bearbeiten ]</translation>
    </message>
</context>
<context>
    <name>TFrmCategory</name>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Image:</source>
        <translation>&amp;Bild:</translation>
    </message>
    <message>
        <source>Create Category</source>
        <translation>Kategorie anlegen</translation>
    </message>
    <message>
        <source>Edit Category</source>
        <translation>Kategorie bearbeiten</translation>
    </message>
    <message>
        <source>You must fill &apos;Name&apos;</source>
        <translation>Bitte füllen Sie „Name“ aus</translation>
    </message>
</context>
<context>
    <name>TFrmCategoryTree</name>
    <message>
        <source>Add Category</source>
        <translation>Kategorie hinzufügen</translation>
    </message>
    <message>
        <source>Add Sub Category</source>
        <translation>Unterkategorie hinzufügen</translation>
    </message>
    <message>
        <source>Edit Category</source>
        <translation>Kategorie bearbeiten</translation>
    </message>
    <message>
        <source>Delete Category</source>
        <translation>Kategorie löschen</translation>
    </message>
    <message>
        <source>Category Move Up</source>
        <translation>Kategorie nach oben</translation>
    </message>
    <message>
        <source>Category Move Down</source>
        <translation>Kategorie nach unten</translation>
    </message>
    <message>
        <source>Sort Categories</source>
        <translation>Kategorien sortieren</translation>
    </message>
    <message>
        <source>Category Indent</source>
        <translation>Kategorie einrücken</translation>
    </message>
    <message>
        <source>Category Outdent</source>
        <translation>Kategorie ausrücken</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>+↳</source>
        <translation>+↳</translation>
    </message>
    <message>
        <source>✎</source>
        <translation>✎</translation>
    </message>
    <message>
        <source>✕</source>
        <translation>✕</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>A↓Z</source>
        <translation>A↓Z</translation>
    </message>
    <message>
        <source>→</source>
        <translation>→</translation>
    </message>
    <message>
        <source>←</source>
        <translation>←</translation>
    </message>
</context>
<context>
    <name>TFrmFind</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>&amp;All Tasks</source>
        <translation>A&amp;lle Aufgaben</translation>
    </message>
    <message>
        <source>&amp;Done Tasks</source>
        <translation>&amp;Erledigte Aufgaben</translation>
    </message>
    <message>
        <source>&amp;Undone Tasks</source>
        <translation>&amp;Unerledigte Aufgaben</translation>
    </message>
    <message>
        <source>Use &amp;filter settings</source>
        <translation>&amp;Filtereinstellungen verwenden</translation>
    </message>
    <message>
        <source>&amp;Search in note</source>
        <translation>In Notiz &amp;suchen</translation>
    </message>
</context>
<context>
    <name>TFrmRecurrenceWizard</name>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Rule of Recurrence Wizard</source>
        <translation>Assistent für die Wiederholungsregel</translation>
    </message>
    <message>
        <source>&lt; &amp;Previous</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Every:</source>
        <translation>A&amp;lle:</translation>
    </message>
    <message>
        <source>Enter time interval by:</source>
        <translation>Zeitintervall angeben:</translation>
    </message>
    <message>
        <source>&amp;Hourly</source>
        <translation>&amp;Stündlich</translation>
    </message>
    <message>
        <source>&amp;Daily</source>
        <translation>&amp;Täglich</translation>
    </message>
    <message>
        <source>&amp;Weekly</source>
        <translation>Wö&amp;chentlich</translation>
    </message>
    <message>
        <source>&amp;Monthly</source>
        <translation>&amp;Monatlich</translation>
    </message>
    <message>
        <source>&amp;Annually</source>
        <translation>&amp;Jährlich</translation>
    </message>
    <message>
        <source>Start Date</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>&amp;Start date:</source>
        <translation>&amp;Startdatum:</translation>
    </message>
    <message>
        <source>Start &amp;time:</source>
        <translation>Start&amp;uhrzeit:</translation>
    </message>
    <message>
        <source>Hourly</source>
        <translation>Stündlich</translation>
    </message>
    <message>
        <source>Hour(s)</source>
        <translation>Stunde(n)</translation>
    </message>
    <message>
        <source>&amp;Minute(s)</source>
        <translation>&amp;Minute(n)</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Day(s)</source>
        <translation>Tag(e)</translation>
    </message>
    <message>
        <source>Week(s)</source>
        <translation>Woche(n)</translation>
    </message>
    <message>
        <source>&amp;Every</source>
        <translation>A&amp;lle</translation>
    </message>
    <message>
        <source>Every e&amp;ven week of the year</source>
        <translation>Jede &amp;gerade Kalenderwoche</translation>
    </message>
    <message>
        <source>Every o&amp;dd week of the year</source>
        <translation>Jede &amp;ungerade Kalenderwoche</translation>
    </message>
    <message>
        <source>&amp;Week of the Month</source>
        <translation>Woche des &amp;Monats</translation>
    </message>
    <message>
        <source>Every Week</source>
        <translation>Jede Woche</translation>
    </message>
    <message>
        <source>Weeks of the month</source>
        <translation>Wochen des Monats</translation>
    </message>
    <message>
        <source>Every Month</source>
        <translation>Jeden Monat</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Monate</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Jeden Tag</translation>
    </message>
    <message>
        <source>Da&amp;y(s) of Week</source>
        <translation>Wochen&amp;tag(e)</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>&amp;Day of the month</source>
        <translation>&amp;Tag des Monats</translation>
    </message>
    <message>
        <source>Annually</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <source>Year(s)</source>
        <translation>Jahr(e)</translation>
    </message>
    <message>
        <source>End of recurrence</source>
        <translation>Ende der Wiederholung</translation>
    </message>
    <message>
        <source>&amp;Doesn&apos;t end</source>
        <translation>&amp;Endet nicht</translation>
    </message>
    <message>
        <source>End &amp;after</source>
        <translation>Endet &amp;nach</translation>
    </message>
    <message>
        <source>End &amp;on</source>
        <translation>Endet a&amp;m</translation>
    </message>
    <message>
        <source>Number of occurrences</source>
        <translation>Anzahl der Termine</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Enddatum</translation>
    </message>
    <message>
        <source>occurrences</source>
        <translation>Terminen</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Fertig stellen</translation>
    </message>
    <message>
        <source>You must fill &apos;Start Date&apos;</source>
        <translation>Bitte füllen Sie „Startdatum“ aus</translation>
    </message>
    <message>
        <source>You must fill &apos;End On Date&apos;</source>
        <translation>Bitte füllen Sie „Endet am“ aus</translation>
    </message>
    <message>
        <source>Invalid value. You want to input values &apos;Hours&apos; or &apos;Minutes&apos; more than &apos;0&apos;.</source>
        <translation>Ungültiger Wert. „Stunden“ oder „Minuten“ müssen größer als „0“ sein.</translation>
    </message>
    <message>
        <source>Incorrect ending date. The task will not occur.</source>
        <translation>Falsches Enddatum. Die Aufgabe würde nie fällig.</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1.</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2.</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3.</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4.</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
    <message>
        <source>You want to select &apos;Start Date&apos; less than &apos;End On Date&apos;.</source>
        <translation>„Startdatum“ muss vor „Endet am“ liegen.</translation>
    </message>
</context>
<context>
    <name>TFrmReminder</name>
    <message>
        <source>Reminder</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>Task &amp;List:</source>
        <translation>Aufgaben&amp;liste:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorherige</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete Task</source>
        <translation>Aufgabe löschen</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Check Task</source>
        <translation>Aufgabe als erledigt markieren</translation>
    </message>
    <message>
        <source>Remind once again:</source>
        <translation>Noch einmal erinnern:</translation>
    </message>
    <message>
        <source>&amp;At</source>
        <translation>&amp;Um</translation>
    </message>
    <message>
        <source>Reminder date</source>
        <translation>Datum der Erinnerung</translation>
    </message>
    <message>
        <source>Reminder time</source>
        <translation>Uhrzeit der Erinnerung</translation>
    </message>
    <message>
        <source>&amp;In</source>
        <translation>&amp;In</translation>
    </message>
    <message>
        <source>Remind again in</source>
        <translation>Erneut erinnern in</translation>
    </message>
    <message>
        <source>Unit of the time</source>
        <translation>Zeiteinheit</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Wochen</translation>
    </message>
    <message>
        <source>&amp;Snooze</source>
        <translation>&amp;Erneut erinnern</translation>
    </message>
    <message>
        <source>Task Info</source>
        <translation>Aufgabeninfo</translation>
    </message>
    <message>
        <source>Due date and time</source>
        <translation>Fälligkeit (Datum und Uhrzeit)</translation>
    </message>
    <message>
        <source>Due Date&amp;Time:</source>
        <translation>Fälligkeit:</translation>
    </message>
    <message>
        <source>&amp;Note:</source>
        <translation>&amp;Notiz:</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>TFrmResource</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;E-Mail:</source>
        <translation>&amp;E-Mail:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>Ad&amp;resse:</translation>
    </message>
    <message>
        <source>&amp;Phone:</source>
        <translation>&amp;Telefon:</translation>
    </message>
    <message>
        <source>&amp;Job Title:</source>
        <translation>&amp;Position:</translation>
    </message>
    <message>
        <source>&amp;Department:</source>
        <translation>Abtei&amp;lung:</translation>
    </message>
    <message>
        <source>Other settings</source>
        <translation>Weitere Einstellungen</translation>
    </message>
    <message>
        <source>&amp;FTP File Name:</source>
        <translation>&amp;FTP-Dateiname:</translation>
    </message>
    <message>
        <source>Using this field to setting name of file with To-Do lists of the resource</source>
        <translation>Mit diesem Feld legen Sie den Namen der Datei mit den Aufgabenlisten der Ressource fest</translation>
    </message>
    <message>
        <source>Create Resource</source>
        <translation>Ressource anlegen</translation>
    </message>
    <message>
        <source>Edit Resource</source>
        <translation>Ressource bearbeiten</translation>
    </message>
    <message>
        <source>You must fill &apos;Name&apos;</source>
        <translation>Bitte füllen Sie „Name“ aus</translation>
    </message>
    <message>
        <source>You must fill &apos;E-Mail&apos;.</source>
        <translation>Bitte füllen Sie „E-Mail“ aus.</translation>
    </message>
</context>
<context>
    <name>TFrmSelectResource</name>
    <message>
        <source>Resources</source>
        <translation>Ressourcen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>EMail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Job Tiltle</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>TFrmTask</name>
    <message>
        <source>Example: 1m or 3h or 2.5d or 2w</source>
        <translation>Beispiel: 1m oder 3h oder 2.5d oder 2w</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Hint: Use shortcut Ctrl+Tab to switch between pages</source>
        <translation>Tipp: Mit Strg+Tab wechseln Sie zwischen den Seiten</translation>
    </message>
    <message>
        <source>Ok(Ctrl+Enter)</source>
        <translation>OK (Strg+Eingabe)</translation>
    </message>
    <message>
        <source>Cancel(Esc)</source>
        <translation>Abbrechen (Esc)</translation>
    </message>
    <message>
        <source>Create Task</source>
        <translation>Aufgabe anlegen</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Aufgabe bearbeiten</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>&amp;Task:</source>
        <translation>A&amp;ufgabe:</translation>
    </message>
    <message>
        <source>Cate&amp;gory:</source>
        <translation>&amp;Kategorie:</translation>
    </message>
    <message>
        <source>Urgent</source>
        <translation>Dringend</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Höchste</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>Niedrigste</translation>
    </message>
    <message>
        <source>&amp;Priority:</source>
        <translation>&amp;Priorität:</translation>
    </message>
    <message>
        <source>&amp;Due date</source>
        <translation>&amp;Fälligkeit</translation>
    </message>
    <message>
        <source>Onc&amp;e</source>
        <translation>&amp;Einmalig</translation>
    </message>
    <message>
        <source>Due date</source>
        <translation>Fälligkeitsdatum</translation>
    </message>
    <message>
        <source>Due time</source>
        <translation>Fälligkeitsuhrzeit</translation>
    </message>
    <message>
        <source>&amp;Recurrence</source>
        <translation>&amp;Wiederkehrend</translation>
    </message>
    <message>
        <source>Next due date</source>
        <translation>Nächste Fälligkeit</translation>
    </message>
    <message>
        <source>Edit the rule of recurrence</source>
        <translation>Wiederholungsregel bearbeiten</translation>
    </message>
    <message>
        <source> In&amp;fo </source>
        <translation> &amp;Info </translation>
    </message>
    <message>
        <source>Describe the rule of recurrence</source>
        <translation>Wiederholungsregel beschreiben</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Angelegt</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartend</translation>
    </message>
    <message>
        <source>Put On Hold</source>
        <translation>Zurückgestellt</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Status:</source>
        <translation>&amp;Status:</translation>
    </message>
    <message>
        <source>Set the status to &apos;Ok&apos;</source>
        <translation>Status auf „OK“ setzen</translation>
    </message>
    <message>
        <source>Co&amp;mplete(%):</source>
        <translation>E&amp;rledigt (%):</translation>
    </message>
    <message>
        <source>Est&amp;imated time:</source>
        <translation>&amp;Geschätzte Dauer:</translation>
    </message>
    <message>
        <source>&amp;Actual time:</source>
        <translation>&amp;Tatsächliche Dauer:</translation>
    </message>
    <message>
        <source>&amp;Note:</source>
        <translation>&amp;Notiz:</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>&amp;Reminder</source>
        <translation>&amp;Erinnerung</translation>
    </message>
    <message>
        <source>&amp;At</source>
        <translation>&amp;Um</translation>
    </message>
    <message>
        <source>Reminder date</source>
        <translation>Datum der Erinnerung</translation>
    </message>
    <message>
        <source>Reminder time</source>
        <translation>Uhrzeit der Erinnerung</translation>
    </message>
    <message>
        <source>&amp;Before</source>
        <translation>&amp;Vorher</translation>
    </message>
    <message>
        <source>Time before the due date</source>
        <translation>Zeit vor der Fälligkeit</translation>
    </message>
    <message>
        <source>Unit of the time before</source>
        <translation>Zeiteinheit der Vorlaufzeit</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Wochen</translation>
    </message>
    <message>
        <source>Choose a sound file</source>
        <translation>Klangdatei auswählen</translation>
    </message>
    <message>
        <source>Play the sound</source>
        <translation>Klang abspielen</translation>
    </message>
    <message>
        <source>&amp;Sound:</source>
        <translation>&amp;Klang:</translation>
    </message>
    <message>
        <source>Enter one or more e-mail to recive notification about task.</source>
        <translation>Geben Sie eine oder mehrere E-Mail-Adressen ein, die über die Aufgabe benachrichtigt werden.</translation>
    </message>
    <message>
        <source>&amp;E-Mail:</source>
        <translation>E-&amp;Mail:</translation>
    </message>
    <message>
        <source>Show &amp;message box</source>
        <translation>Mel&amp;dungsfenster anzeigen</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ressourcen</translation>
    </message>
    <message>
        <source>Hyperlink</source>
        <translation>Hyperlink</translation>
    </message>
    <message>
        <source>Choose a document</source>
        <translation>Dokument auswählen</translation>
    </message>
    <message>
        <source>O&amp;pen</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Open the document or address</source>
        <translation>Dokument oder Adresse öffnen</translation>
    </message>
    <message>
        <source>&amp;Document/URL:</source>
        <translation>&amp;Dokument/URL:</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Checkpoints</source>
        <translation>Zeitpunkte</translation>
    </message>
    <message>
        <source>Date Created:</source>
        <translation>Angelegt am:</translation>
    </message>
    <message>
        <source>Date Opened:</source>
        <translation>Geöffnet am:</translation>
    </message>
    <message>
        <source>Date Completed:</source>
        <translation>Erledigt am:</translation>
    </message>
    <message>
        <source>Date Last Modified:</source>
        <translation>Zuletzt geändert am:</translation>
    </message>
    <message>
        <source>You must fill &apos;Name&apos;</source>
        <translation>Bitte füllen Sie „Name“ aus</translation>
    </message>
    <message>
        <source>You must select &apos;Category&apos;</source>
        <translation>Bitte wählen Sie eine „Kategorie“ aus</translation>
    </message>
    <message>
        <source>You must fill &apos;Due Date&apos;</source>
        <translation>Bitte füllen Sie „Fälligkeit“ aus</translation>
    </message>
    <message>
        <source>You must enter a valid number.</source>
        <translation>Bitte geben Sie eine gültige Zahl ein.</translation>
    </message>
    <message>
        <source>You must fill &apos;Reminder Date&apos;</source>
        <translation>Bitte füllen Sie „Datum der Erinnerung“ aus</translation>
    </message>
    <message>
        <source>You must fill &apos;Reminder Time&apos;</source>
        <translation>Bitte füllen Sie „Uhrzeit der Erinnerung“ aus</translation>
    </message>
    <message>
        <source>You must fill &apos;Before&apos;.</source>
        <translation>Bitte füllen Sie „Vorher“ aus.</translation>
    </message>
    <message>
        <source>You must fill &apos;Before Kind&apos;.</source>
        <translation>Bitte füllen Sie die Einheit von „Vorher“ aus.</translation>
    </message>
    <message>
        <source>Sound file (&apos;%1&apos;) wasn&apos;t found</source>
        <translation>Die Klangdatei („%1“) wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Klang</translation>
    </message>
    <message>
        <source>Media files (*.wav)</source>
        <translation>Mediendateien (*.wav)</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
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
<context>
    <name>TNoteEditor</name>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Font Colour</source>
        <translation>Schriftfarbe</translation>
    </message>
    <message>
        <source>B</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>I</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Align Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Bullets</source>
        <translation>Aufzählung</translation>
    </message>
    <message>
        <source>A+</source>
        <translation>A+</translation>
    </message>
    <message>
        <source>Font Size Up</source>
        <translation>Schrift vergrößern</translation>
    </message>
    <message>
        <source>A-</source>
        <translation>A-</translation>
    </message>
    <message>
        <source>Font Size Down</source>
        <translation>Schrift verkleinern</translation>
    </message>
    <message>
        <source>More commands</source>
        <translation>Weitere Befehle</translation>
    </message>
</context>
<context>
    <name>TPopupEdit</name>
    <message>
        <source>Open the list (Alt+Down)</source>
        <translation>Liste öffnen (Alt+Unten)</translation>
    </message>
    <message>
        <source>Open the list</source>
        <translation>Liste öffnen</translation>
    </message>
</context>
<context>
    <name>TRichEditController</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
</context>
<context>
    <name>TTMAssignmentListController</name>
    <message>
        <source>Resource assignment</source>
        <translation>Zuweisung der Ressourcen</translation>
    </message>
    <message>
        <source>Assigned</source>
        <translation>Zugewiesen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>TTMCategoryTreeController</name>
    <message>
        <source>Are you sure you want to delete this category?
&apos;%1&apos;
(WARNING!!! All tasks that are linked to this category will be removed.)</source>
        <translation>Möchten Sie diese Kategorie wirklich löschen?
„%1“
(ACHTUNG! Alle Aufgaben dieser Kategorie werden entfernt.)</translation>
    </message>
    <message>
        <source>The Category has a sub categories.
Are you sure you want to delete this category and all sub categories?
(WARNING!!! All tasks that are linked to this categories will be removed.)</source>
        <translation>Die Kategorie hat Unterkategorien.
Möchten Sie diese Kategorie und alle Unterkategorien wirklich löschen?
(ACHTUNG! Alle Aufgaben dieser Kategorien werden entfernt.)</translation>
    </message>
</context>
<context>
    <name>TTMColumnLayoutController</name>
    <message>
        <source>Layout with name &apos;%1&apos; already exists on another View.</source>
        <translation>Ein Layout namens „%1“ gibt es bereits in einer anderen Ansicht.</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>The Layout with name &apos;%1&apos; already exists.<byte value="xd"/>Do you want to replace it?</source>
        <translation>Das Layout „%1“ gibt es bereits.<byte value="xd"/>Möchten Sie es ersetzen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this layout?<byte value="xd"/>&apos;%1&apos;</source>
        <translation>Möchten Sie dieses Layout wirklich löschen?<byte value="xd"/>„%1“</translation>
    </message>
    <message>
        <source>The Columns Layout was changed, do you want to save it?</source>
        <translation>Das Spaltenlayout wurde geändert. Möchten Sie es speichern?</translation>
    </message>
    <message>
        <source>Default Resource View Layout</source>
        <translation>Standardlayout der Ressourcenliste</translation>
    </message>
    <message>
        <source>Default Task View Layout</source>
        <translation>Standardlayout der Aufgabenliste</translation>
    </message>
</context>
<context>
    <name>TTMResourceGridController</name>
    <message>
        <source>Are you sure you want to delete this resource?
&apos;%1&apos;</source>
        <translation>Möchten Sie diese Ressource wirklich löschen?
„%1“</translation>
    </message>
</context>
<context>
    <name>TTMResourceViewController</name>
    <message>
        <source>Resource list</source>
        <translation>Ressourcenliste</translation>
    </message>
</context>
<context>
    <name>TTMSearchResultController</name>
    <message>
        <source>Search task for &apos;%1&apos; not found</source>
        <translation>Keine Aufgabe zu „%1“ gefunden</translation>
    </message>
</context>
<context>
    <name>TTMTaskNoteController</name>
    <message>
        <source>&apos;Note&apos; have been modified. Do you want to save changing?</source>
        <translation>Die „Notiz“ wurde geändert. Möchten Sie die Änderungen speichern?</translation>
    </message>
</context>
<context>
    <name>TTMTaskViewController</name>
    <message>
        <source>Task list</source>
        <translation>Aufgabenliste</translation>
    </message>
</context>
<context>
    <name>TTimeBox</name>
    <message>
        <source>hh:mm</source>
        <translation>hh:mm</translation>
    </message>
</context>
<context>
    <name>TaskGridFilter</name>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Undone</source>
        <translation>Unerledigt</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>is less than or equal to</source>
        <translation>ist kleiner oder gleich</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>ist gleich</translation>
    </message>
    <message>
        <source>is greater than or equal to</source>
        <translation>ist größer oder gleich</translation>
    </message>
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
        <source>Last Month</source>
        <translation>Letzter Monat</translation>
    </message>
    <message>
        <source>Last Year</source>
        <translation>Letztes Jahr</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>This Month</source>
        <translation>Dieser Monat</translation>
    </message>
    <message>
        <source>This Year</source>
        <translation>Dieses Jahr</translation>
    </message>
    <message>
        <source>Next Week</source>
        <translation>Nächste Woche</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>Nächster Monat</translation>
    </message>
    <message>
        <source>Next Year</source>
        <translation>Nächstes Jahr</translation>
    </message>
</context>
<context>
    <name>TaskListPresentation</name>
    <message>
        <source>Min: %1</source>
        <translation>Min.: %1</translation>
    </message>
    <message>
        <source>Max: %1</source>
        <translation>Max.: %1</translation>
    </message>
    <message>
        <source>AVG: %1</source>
        <translation>Mittel: %1</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>Recurring</source>
        <translation>Wiederkehrend</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Count: #0</source>
        <translation>Anzahl: #0</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
    <message>
        <source>Due Date&amp;Time</source>
        <translation>Fälligkeit</translation>
    </message>
    <message>
        <source>Due Date</source>
        <translation>Fälligkeitsdatum</translation>
    </message>
    <message>
        <source>Days Left</source>
        <translation>Tage übrig</translation>
    </message>
    <message>
        <source>Time Left</source>
        <translation>Zeit übrig</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Erledigt (%)</translation>
    </message>
    <message>
        <source>Reminder Time</source>
        <translation>Erinnerungszeit</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Hyperlink</source>
        <translation>Hyperlink</translation>
    </message>
    <message>
        <source>Date Created</source>
        <translation>Angelegt am</translation>
    </message>
    <message>
        <source>Date Opened</source>
        <translation>Geöffnet am</translation>
    </message>
    <message>
        <source>Date Completed</source>
        <translation>Erledigt am</translation>
    </message>
    <message>
        <source>Date Last Modified</source>
        <translation>Zuletzt geändert am</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ressourcen</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Abteilung</translation>
    </message>
    <message>
        <source>Estimated Time</source>
        <translation>Geschätzte Dauer</translation>
    </message>
    <message>
        <source>Actual Time</source>
        <translation>Tatsächliche Dauer</translation>
    </message>
</context>
</TS>
