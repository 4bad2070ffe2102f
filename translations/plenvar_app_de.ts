<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TCommandSet</name>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Export View To Excel</source>
        <translation>Ansicht nach Excel exportieren</translation>
    </message>
    <message>
        <source>Export Category View To Excel</source>
        <translation>Kategorieansicht nach Excel exportieren</translation>
    </message>
    <message>
        <source>Export View To HTML</source>
        <translation>Ansicht nach HTML exportieren</translation>
    </message>
    <message>
        <source>Export Category View To HTML</source>
        <translation>Kategorieansicht nach HTML exportieren</translation>
    </message>
    <message>
        <source>Export View To Text</source>
        <translation>Ansicht als Text exportieren</translation>
    </message>
    <message>
        <source>Export Category View To Text</source>
        <translation>Kategorieansicht als Text exportieren</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Category Tree Preview</source>
        <translation>Vorschau des Kategoriebaums</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Category Tree Print</source>
        <translation>Kategoriebaum drucken</translation>
    </message>
    <message>
        <source>Print Note</source>
        <translation>Notiz drucken</translation>
    </message>
    <message>
        <source>Preview Note</source>
        <translation>Vorschau der Notiz</translation>
    </message>
    <message>
        <source>Microsoft Excel files(*.xls)</source>
        <translation>Microsoft-Excel-Dateien(*.xls)</translation>
    </message>
    <message>
        <source>HTML files(*.html)</source>
        <translation>HTML-Dateien(*.html)</translation>
    </message>
    <message>
        <source>Text files(*.txt)</source>
        <translation>Textdateien(*.txt)</translation>
    </message>
    <message>
        <source>Enter a filename for the export operation</source>
        <translation>Dateinamen für den Export eingeben</translation>
    </message>
    <message>
        <source>Operation is successfully accomplished.
Do you want to open the file?</source>
        <translation>Der Vorgang wurde erfolgreich abgeschlossen.
Möchten Sie die Datei öffnen?</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Neue Kategorie</translation>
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
        <source>Expand All</source>
        <translation>Alle aufklappen</translation>
    </message>
    <message>
        <source>Categories - Expand All</source>
        <translation>Kategorien - alle aufklappen</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Alle zuklappen</translation>
    </message>
    <message>
        <source>Categories - Collapse All</source>
        <translation>Kategorien - alle zuklappen</translation>
    </message>
    <message>
        <source>Set Filter By Category</source>
        <translation>Nach Kategorie filtern</translation>
    </message>
    <message>
        <source>Clear Filter by &apos;%1&apos;</source>
        <translation>Filter nach &apos;%1&apos; aufheben</translation>
    </message>
    <message>
        <source>Set Filter by &apos;%1&apos;</source>
        <translation>Nach &apos;%1&apos; filtern</translation>
    </message>
    <message>
        <source>Show Task For All Categories</source>
        <translation>Aufgaben aller Kategorien anzeigen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Home page...</source>
        <translation>Homepage...</translation>
    </message>
    <message>
        <source>Tip of The Day</source>
        <translation>Tipp des Tages</translation>
    </message>
    <message>
        <source>New Database ...</source>
        <translation>Neue Datenbank ...</translation>
    </message>
    <message>
        <source>Open Database ...</source>
        <translation>Datenbank öffnen ...</translation>
    </message>
    <message>
        <source>Save Database</source>
        <translation>Datenbank speichern</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Save Copy As ...</source>
        <translation>Kopie speichern unter ...</translation>
    </message>
    <message>
        <source>Minimize To Tray</source>
        <translation>In den Infobereich minimieren</translation>
    </message>
    <message>
        <source>Delete Task(s)</source>
        <translation>Aufgabe(n) löschen</translation>
    </message>
    <message>
        <source>Delete Task(s) (Del)</source>
        <translation>Aufgabe(n) löschen (Entf)</translation>
    </message>
    <message>
        <source>Task Move Up</source>
        <translation>Aufgabe nach oben</translation>
    </message>
    <message>
        <source>Task Move Down</source>
        <translation>Aufgabe nach unten</translation>
    </message>
    <message>
        <source>Increase Priority</source>
        <translation>Priorität erhöhen</translation>
    </message>
    <message>
        <source>Decrease Priority</source>
        <translation>Priorität senken</translation>
    </message>
    <message>
        <source>Clear Sorting</source>
        <translation>Sortierung aufheben</translation>
    </message>
    <message>
        <source>Set Due Date for selected tasks</source>
        <translation>Fälligkeit der ausgewählten Aufgaben setzen</translation>
    </message>
    <message>
        <source>Send task to assigned resource</source>
        <translation>Aufgabe an zugewiesene Ressource senden</translation>
    </message>
    <message>
        <source>Always Expand</source>
        <translation>Immer aufgeklappt</translation>
    </message>
    <message>
        <source>Reset Filter</source>
        <translation>Filter zurücksetzen</translation>
    </message>
    <message>
        <source>Columns...</source>
        <translation>Spalten...</translation>
    </message>
    <message>
        <source>Tasks List Columns</source>
        <translation>Spalten der Aufgabenliste</translation>
    </message>
    <message>
        <source>Resource Columns</source>
        <translation>Spalten der Ressourcen</translation>
    </message>
    <message>
        <source>Task View</source>
        <translation>Aufgabenansicht</translation>
    </message>
    <message>
        <source>Activate Task View</source>
        <translation>Aufgabenansicht aktivieren</translation>
    </message>
    <message>
        <source>Resources View</source>
        <translation>Ressourcenansicht</translation>
    </message>
    <message>
        <source>Activate Resources View</source>
        <translation>Ressourcenansicht aktivieren</translation>
    </message>
    <message>
        <source>Export View to Excel</source>
        <translation>Ansicht nach Excel exportieren</translation>
    </message>
    <message>
        <source>Export View to HTML</source>
        <translation>Ansicht nach HTML exportieren</translation>
    </message>
    <message>
        <source>Export View to Text</source>
        <translation>Ansicht als Text exportieren</translation>
    </message>
    <message>
        <source>Export View to XML</source>
        <translation>Ansicht nach XML exportieren</translation>
    </message>
    <message>
        <source>Export to CSV</source>
        <translation>Nach CSV exportieren</translation>
    </message>
    <message>
        <source>Import from CSV</source>
        <translation>Aus CSV importieren</translation>
    </message>
    <message>
        <source>Export to iCalendar</source>
        <translation>Nach iCalendar exportieren</translation>
    </message>
    <message>
        <source>Import from iCalendar</source>
        <translation>Aus iCalendar importieren</translation>
    </message>
    <message>
        <source>Tasks list</source>
        <translation>Aufgabenliste</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>XML files(*.xml)</source>
        <translation>XML-Dateien(*.xml)</translation>
    </message>
    <message>
        <source>CSV files(*.csv)</source>
        <translation>CSV-Dateien(*.csv)</translation>
    </message>
    <message>
        <source>Enter a filename for the import operation</source>
        <translation>Dateinamen für den Import eingeben</translation>
    </message>
    <message>
        <source>%1 tasks added, %2 tasks updated.</source>
        <translation>%1 Aufgaben hinzugefügt, %2 Aufgaben aktualisiert.</translation>
    </message>
    <message>
        <source>Operation is successfully accomplished
%1</source>
        <translation>Der Vorgang wurde erfolgreich abgeschlossen
%1</translation>
    </message>
    <message>
        <source>The import from &quot;%1&quot; stopped: %2
%3</source>
        <translation>Der Import aus „%1“ wurde abgebrochen: %2
%3</translation>
    </message>
    <message>
        <source>%1 The tasks read before the error were kept.</source>
        <translation>%1 Die vor dem Fehler gelesenen Aufgaben wurden behalten.</translation>
    </message>
    <message>
        <source>iCalendar files(*.ics)</source>
        <translation>iCalendar-Dateien(*.ics)</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo the last change</source>
        <translation>Die letzte Änderung rückgängig machen</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Redo the change undone last</source>
        <translation>Die zuletzt rückgängig gemachte Änderung wiederholen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Apply the note to the task</source>
        <translation>Die Notiz in die Aufgabe übernehmen</translation>
    </message>
    <message>
        <source>Find Task(s)</source>
        <translation>Aufgabe(n) suchen</translation>
    </message>
    <message>
        <source>Find Task(s) (Ctrl+F)</source>
        <translation>Aufgabe(n) suchen (Strg+F)</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Optionen...</translation>
    </message>
    <message>
        <source>Layouts</source>
        <translation>Layouts</translation>
    </message>
    <message>
        <source>Column Layouts</source>
        <translation>Spaltenlayouts</translation>
    </message>
    <message>
        <source>Save Current Column Layout...</source>
        <translation>Aktuelles Spaltenlayout speichern...</translation>
    </message>
    <message>
        <source>Delete Column Layout</source>
        <translation>Spaltenlayout löschen</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>New Resource</source>
        <translation>Neue Ressource</translation>
    </message>
    <message>
        <source>Edit Resource</source>
        <translation>Ressource bearbeiten</translation>
    </message>
    <message>
        <source>Delete Resource</source>
        <translation>Ressource löschen</translation>
    </message>
    <message>
        <source>Send To Do List</source>
        <translation>Aufgabenliste senden</translation>
    </message>
    <message>
        <source>Put To Do list to FTP</source>
        <translation>Aufgabenliste per FTP hochladen</translation>
    </message>
    <message>
        <source>Put To Do List To FTP</source>
        <translation>Aufgabenliste per FTP hochladen</translation>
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
        <source>Paste New Task(s)</source>
        <translation>Neue Aufgabe(n) einfügen</translation>
    </message>
    <message>
        <source>Paste New Task(s) from text of clipboard</source>
        <translation>Neue Aufgabe(n) aus dem Text der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>In the beginning you necessary to choose category for insertion.</source>
        <translation>Wählen Sie zuerst die Kategorie, in die eingefügt werden soll.</translation>
    </message>
</context>
<context>
    <name>TFrmInputNewDatabaseParam</name>
    <message>
        <source>Choose a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>Task list</source>
        <translation>Aufgabenliste</translation>
    </message>
    <message>
        <source>Tasks list</source>
        <translation>Aufgabenliste</translation>
    </message>
    <message>
        <source>Resource list</source>
        <translation>Ressourcenliste</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>Ressourcen</translation>
    </message>
    <message>
        <source>Navigation Bar</source>
        <translation>Navigationsleiste</translation>
    </message>
    <message>
        <source>Filters Bar</source>
        <translation>Filterleiste</translation>
    </message>
    <message>
        <source>Category tree</source>
        <translation>Kategoriebaum</translation>
    </message>
    <message>
        <source>Categories Bar</source>
        <translation>Kategorieleiste</translation>
    </message>
    <message>
        <source>&amp;Categories</source>
        <translation>&amp;Kategorien</translation>
    </message>
    <message>
        <source>Export Category</source>
        <translation>Kategorie exportieren</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Go to the task list</source>
        <translation>Zur Aufgabenliste</translation>
    </message>
    <message>
        <source>Down or Ctrl+L: go to the task list</source>
        <translation>Pfeil nach unten oder Strg+L: zur Aufgabenliste</translation>
    </message>
    <message>
        <source>Column Layouts</source>
        <translation>Spaltenlayouts</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>T&amp;ools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>Resource Assignment Bar</source>
        <translation>Leiste der Zuweisungen</translation>
    </message>
    <message>
        <source>&amp;Resources</source>
        <translation>&amp;Ressourcen</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Ressource</translation>
    </message>
    <message>
        <source>Resource Operations</source>
        <translation>Ressourcen</translation>
    </message>
    <message>
        <source>Search result</source>
        <translation>Suchergebnis</translation>
    </message>
    <message>
        <source>Filter Box</source>
        <translation>Filterfeld</translation>
    </message>
    <message>
        <source>Filter tasks by name or note</source>
        <translation>Aufgaben nach Name oder Notiz filtern</translation>
    </message>
    <message>
        <source>Filter tasks</source>
        <translation>Aufgaben filtern</translation>
    </message>
    <message>
        <source>Tasks and resources</source>
        <translation>Aufgaben und Ressourcen</translation>
    </message>
    <message>
        <source>Column layout</source>
        <translation>Spaltenlayout</translation>
    </message>
</context>
<context>
    <name>TFrmMainReminders</name>
    <message>
        <source>1 reminder</source>
        <translation>1 Erinnerung</translation>
    </message>
    <message>
        <source>%1 reminders</source>
        <translation>%1 Erinnerungen</translation>
    </message>
    <message>
        <source>(%1) </source>
        <translation>(%1) </translation>
    </message>
    <message>
        <source>%1 pending</source>
        <translation>%1 ausstehend</translation>
    </message>
</context>
<context>
    <name>TListFilterSection</name>
    <message>
        <source>Filter on: %1  -  Reset Filter (Ctrl+F9) shows all tasks</source>
        <translation>Filter aktiv: %1  -  Filter zurücksetzen (Strg+F9) zeigt alle Aufgaben</translation>
    </message>
</context>
<context>
    <name>TMainMenus</name>
    <message>
        <source>Task Operations</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>A&amp;nsicht</translation>
    </message>
    <message>
        <source>Style Sheets</source>
        <translation>Stilvorlagen</translation>
    </message>
    <message>
        <source>Show Notes</source>
        <translation>Notizen anzeigen</translation>
    </message>
    <message>
        <source>Tasks List Columns</source>
        <translation>Spalten der Aufgabenliste</translation>
    </message>
    <message>
        <source>Resource Columns</source>
        <translation>Spalten der Ressourcen</translation>
    </message>
    <message>
        <source>Toolbars</source>
        <translation>Werkzeugleisten</translation>
    </message>
    <message>
        <source>Panels</source>
        <translation>Bereiche</translation>
    </message>
    <message>
        <source>&amp;Tasks</source>
        <translation>&amp;Aufgaben</translation>
    </message>
    <message>
        <source>Due date:</source>
        <translation>Fälligkeit:</translation>
    </message>
    <message>
        <source>Change Category</source>
        <translation>Kategorie ändern</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Haupt</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>Views</source>
        <translation>Ansichten</translation>
    </message>
    <message>
        <source>Column Layouts</source>
        <translation>Spaltenlayouts</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Category Operations</source>
        <translation>Kategorien</translation>
    </message>
</context>
<context>
    <name>TSyncController</name>
    <message>
        <source>just now</source>
        <translation>gerade eben</translation>
    </message>
    <message>
        <source>%1 min ago</source>
        <translation>vor %1 Min.</translation>
    </message>
    <message>
        <source>1 hour ago</source>
        <translation>vor 1 Stunde</translation>
    </message>
    <message>
        <source>%1 hours ago</source>
        <translation>vor %1 Stunden</translation>
    </message>
    <message>
        <source>Not synced: the deletions were refused</source>
        <translation>Nicht synchronisiert: das Löschen wurde abgelehnt</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>Jetzt synchronisieren</translation>
    </message>
    <message>
        <source>Sync the list with its CalDAV collection (F9)</source>
        <translation>Die Liste mit ihrer CalDAV-Sammlung synchronisieren (F9)</translation>
    </message>
    <message>
        <source>Sync &amp;Conflicts...</source>
        <translation>Synchronisierungs&amp;konflikte...</translation>
    </message>
    <message>
        <source>1 field was changed here and elsewhere.</source>
        <translation>1 Feld wurde hier und anderswo geändert.</translation>
    </message>
    <message>
        <source>%1 fields were changed here and elsewhere.</source>
        <translation>%1 Felder wurden hier und anderswo geändert.</translation>
    </message>
    <message>
        <source>Sync conflicts</source>
        <translation>Synchronisierungskonflikte</translation>
    </message>
    <message>
        <source>%1
The newer value was kept; Tools | Sync Conflicts... shows both.</source>
        <translation>%1
Der neuere Wert wurde behalten; Extras | Synchronisierungskonflikte... zeigt beide.</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>The sync server cannot be reached.
Changes will be sent when it can be reached again.</source>
        <translation>Der Synchronisierungsserver ist nicht erreichbar.
Änderungen werden gesendet, sobald er wieder erreichbar ist.</translation>
    </message>
    <message>
        <source>The server refused the user name or password.
Password:</source>
        <translation>Der Server hat den Benutzernamen oder das Passwort abgelehnt.
Passwort:</translation>
    </message>
    <message>
        <source>The sync would delete %1 of %2 tasks here and %3 of %4 to-dos on the server.
Delete them?</source>
        <translation>Die Synchronisierung würde hier %1 von %2 Aufgaben und auf dem Server %3 von %4 Aufgaben löschen.
Löschen?</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Synchronisiere…</translation>
    </message>
    <message>
        <source>Synced %1</source>
        <translation>Synchronisiert %1</translation>
    </message>
    <message>
        <source>Offline — changes will be sent later</source>
        <translation>Offline – Änderungen werden später gesendet</translation>
    </message>
    <message>
        <source>Sync failed: the server refused the user name or password</source>
        <translation>Synchronisierung fehlgeschlagen: der Server hat den Benutzernamen oder das Passwort abgelehnt</translation>
    </message>
    <message>
        <source>Sync failed: %1</source>
        <translation>Synchronisierung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Not synced yet</source>
        <translation>Noch nicht synchronisiert</translation>
    </message>
</context>
<context>
    <name>TTrayAndHotKeys</name>
    <message>
        <source>Internet Support</source>
        <translation>Support im Internet</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>In den Infobereich minimieren</translation>
    </message>
    <message>
        <source>Restore from Tray</source>
        <translation>Aus dem Infobereich wiederherstellen</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>Neue Aufgabe</translation>
    </message>
</context>
<context>
    <name>Tdm</name>
    <message>
        <source>Error while reading file.</source>
        <translation>Fehler beim Lesen der Datei.</translation>
    </message>
    <message>
        <source>The database file %1 cannot be found.</source>
        <translation>Die Datenbankdatei %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>File already exists.</source>
        <translation>Die Datei ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>The file %1 cannot be created.</source>
        <translation>Die Datei %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The database could not be saved.<byte value="xd"/></source>
        <translation>Die Datenbank konnte nicht gespeichert werden.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Open database</source>
        <translation>Datenbank öffnen</translation>
    </message>
    <message>
        <source>Plenvar Database (*.plnx)</source>
        <translation>Plenvar-Datenbank (*.plnx)</translation>
    </message>
    <message>
        <source>Invalid file name.</source>
        <translation>Ungültiger Dateiname.</translation>
    </message>
    <message>
        <source>Database file has been locked</source>
        <translation>Die Datenbankdatei ist gesperrt</translation>
    </message>
    <message>
        <source>The file %1 cannot be replaced.</source>
        <translation>Die Datei %1 kann nicht ersetzt werden.</translation>
    </message>
    <message>
        <source>The database could not be saved as %1.<byte value="xd"/></source>
        <translation>Die Datenbank konnte nicht unter %1 gespeichert werden.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Creating a new database file</source>
        <translation>Neue Datenbankdatei anlegen</translation>
    </message>
</context>
</TS>
