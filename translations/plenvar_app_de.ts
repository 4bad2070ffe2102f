<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommandLineInfo</name>
    <message>
        <source>Usage: plenvar [FILE]
       plenvar --new-task
       plenvar --help | --version

Plenvar keeps a to-do list: tasks in a tree of categories, with priorities,
due dates, reminders and the team members they are assigned to.

FILE is the to-do list (*.plnx) to open; it becomes the remembered one.
Without FILE the last used to-do list is opened. When a copy started from
the same program is already running, its window comes to the front and
this one ends.

Options:
  --new-task        open Create Task (in the running copy, when there is one)
  -h, --help        show this help and exit
  -V, --version     show the version and exit
  The toolkit&apos;s own options (-platform, -style, -display) are accepted too.

Environment:
  PLENVAR_HOME        folder holding the Dsk (settings) and Data folders;
                      shared with plenvar-cli
  PLENVAR_NO_KEYRING  1: keep the SMTP and FTP passwords in
                      Dsk/plenvar.credentials, never in the desktop keyring
  XDG_CONFIG_HOME     an installed program keeps its settings in
                      $XDG_CONFIG_HOME/plenvar/Dsk (default ~/.config)
  XDG_DATA_HOME       and its data in $XDG_DATA_HOME/plenvar/Data
                      (default ~/.local/share)
  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM
                      where the window is shown

See plenvar(1) and plenvar-cli(1).
</source>
        <translation>Aufruf: plenvar [DATEI]
       plenvar --new-task
       plenvar --help | --version

Plenvar führt eine Aufgabenliste: Aufgaben in einem Baum von Kategorien, mit
Prioritäten, Fälligkeiten, Erinnerungen und den Teammitgliedern, denen sie
zugewiesen sind.

DATEI ist die zu öffnende Aufgabenliste (*.plnx); sie wird die gemerkte.
Ohne DATEI wird die zuletzt benutzte Aufgabenliste geöffnet. Läuft bereits
eine Kopie desselben Programms, kommt ihr Fenster nach vorn und diese
endet.

Optionen:
  --new-task        Aufgabe anlegen öffnen (in der laufenden Kopie, wenn es
                    eine gibt)
  -h, --help        diese Hilfe zeigen und beenden
  -V, --version     die Version zeigen und beenden
  Die eigenen Optionen des Toolkits (-platform, -style, -display) werden
  ebenfalls angenommen.

Umgebung:
  PLENVAR_HOME        Ordner mit den Ordnern Dsk (Einstellungen) und Data;
                      gemeinsam mit plenvar-cli
  PLENVAR_NO_KEYRING  1: die SMTP- und FTP-Kennwörter in
                      Dsk/plenvar.credentials halten, nie im Schlüsselbund
                      des Desktops
  XDG_CONFIG_HOME     ein installiertes Programm hält seine Einstellungen in
                      $XDG_CONFIG_HOME/plenvar/Dsk (Standard ~/.config)
  XDG_DATA_HOME       und seine Daten in $XDG_DATA_HOME/plenvar/Data
                      (Standard ~/.local/share)
  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM
                      wo das Fenster gezeigt wird

Siehe plenvar(1) und plenvar-cli(1).
</translation>
    </message>
</context>
<context>
    <name>TAbout</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
</context>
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
    <name>TFiltersBar</name>
    <message>
        <source>Filter by completion</source>
        <translation>Nach Erledigung filtern</translation>
    </message>
    <message>
        <source>Filter By Due Date:</source>
        <translation>Nach Fälligkeit filtern:</translation>
    </message>
    <message>
        <source>Filter By Due Date</source>
        <translation>Nach Fälligkeit filtern</translation>
    </message>
    <message>
        <source>Filter date</source>
        <translation>Filterdatum</translation>
    </message>
    <message>
        <source>Filter date calendar</source>
        <translation>Kalender des Filterdatums</translation>
    </message>
    <message>
        <source>Days of the month</source>
        <translation>Tage des Monats</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Voriger Monat</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Nächster Monat</translation>
    </message>
</context>
<context>
    <name>TFrmInputNewDatabaseParam</name>
    <message>
        <source>Create a new datatbase</source>
        <translation>Neue Datenbank anlegen</translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Pfad:</translation>
    </message>
    <message>
        <source>&amp;Path:</source>
        <translation>&amp;Pfad:</translation>
    </message>
    <message>
        <source>Database &amp;name:</source>
        <translation>Datenbank&amp;name:</translation>
    </message>
    <message>
        <source>You must fill &apos;Path&apos;</source>
        <translation>Bitte &apos;Pfad&apos; ausfüllen</translation>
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
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Job Title</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Abteilung</translation>
    </message>
    <message>
        <source>More tools of %1</source>
        <translation>Weitere Werkzeuge von %1</translation>
    </message>
    <message>
        <source>Task note</source>
        <translation>Notiz der Aufgabe</translation>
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
    <name>TFrmOptions</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>&amp;Automatically load program at logon</source>
        <translation>Programm bei der Anmeldung &amp;automatisch laden</translation>
    </message>
    <message>
        <source>&amp;Run program minimized</source>
        <translation>Programm &amp;minimiert starten</translation>
    </message>
    <message>
        <source>&amp;Password protection</source>
        <translation>&amp;Kennwortschutz</translation>
    </message>
    <message>
        <source>C&amp;hange Password...</source>
        <translation>Kennwort ä&amp;ndern...</translation>
    </message>
    <message>
        <source>Auto&amp;save every  </source>
        <translation>Automatisch &amp;speichern alle  </translation>
    </message>
    <message>
        <source>min </source>
        <translation>Min. </translation>
    </message>
    <message>
        <source>&amp;Minimize to tray by the &apos;Esc&apos; button</source>
        <translation>Mit der Taste &apos;&amp;Esc&apos; in den Infobereich minimieren</translation>
    </message>
    <message>
        <source>Reminder window</source>
        <translation>Erinnerungsfenster</translation>
    </message>
    <message>
        <source>Desktop notification</source>
        <translation>Desktop-Benachrichtigung</translation>
    </message>
    <message>
        <source>Window and notification</source>
        <translation>Fenster und Benachrichtigung</translation>
    </message>
    <message>
        <source>Show r&amp;eminders as:</source>
        <translation>E&amp;rinnerungen anzeigen als:</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Flach</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Ultra Flat</source>
        <translation>Ultraflach</translation>
    </message>
    <message>
        <source>Office2003</source>
        <translation>Office2003</translation>
    </message>
    <message>
        <source>&amp;Look and Feel:</source>
        <translation>&amp;Erscheinungsbild:</translation>
    </message>
    <message>
        <source>&amp;Native Style</source>
        <translation>Nativer &amp;Stil</translation>
    </message>
    <message>
        <source>Tasks List</source>
        <translation>Aufgabenliste</translation>
    </message>
    <message>
        <source>&amp;Grid Row Height (0 - AutoHeight):</source>
        <translation>&amp;Zeilenhöhe der Tabelle (0 - automatisch):</translation>
    </message>
    <message>
        <source>&amp;Strike out completed tasks</source>
        <translation>Erledigte Aufgaben &amp;durchstreichen</translation>
    </message>
    <message>
        <source>Show note as &amp;plain text</source>
        <translation>Notiz als &amp;reinen Text anzeigen</translation>
    </message>
    <message>
        <source>SMTP</source>
        <translation>SMTP</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>(Default: 25)</source>
        <translation>(Standard: 25)</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>&amp;Authentication:</source>
        <translation>&amp;Authentifizierung:</translation>
    </message>
    <message>
        <source>&amp;User:</source>
        <translation>&amp;Benutzer:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Kennwort:</translation>
    </message>
    <message>
        <source>Po&amp;rt:</source>
        <translation>Po&amp;rt:</translation>
    </message>
    <message>
        <source>Allow sending the password u&amp;nencrypted (trusted network only)</source>
        <translation>Kennwort &amp;unverschlüsselt senden erlauben (nur in vertrauenswürdigen Netzen)</translation>
    </message>
    <message>
        <source>Warning: with a server that offers no encryption the password crosses the network in the clear, readable by anyone on the way. Allow this only for a server on a network you trust.</source>
        <translation>Warnung: Bei einem Server, der keine Verschlüsselung anbietet, geht das Kennwort im Klartext über das Netz und kann unterwegs von jedem gelesen werden. Erlauben Sie dies nur für einen Server in einem Netz, dem Sie vertrauen.</translation>
    </message>
    <message>
        <source>&amp;Sender Name:</source>
        <translation>Absender&amp;name:</translation>
    </message>
    <message>
        <source>Sender &amp;E-Mail:</source>
        <translation>Absender-&amp;E-Mail:</translation>
    </message>
    <message>
        <source>&amp;Test...</source>
        <translation>&amp;Testen...</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>FTP parameters</source>
        <translation>FTP-Parameter</translation>
    </message>
    <message>
        <source>Host &amp;directory:</source>
        <translation>&amp;Verzeichnis auf dem Host:</translation>
    </message>
    <message>
        <source>Send &amp;Notification</source>
        <translation>Benachrichtigung &amp;senden</translation>
    </message>
    <message>
        <source>HTTP &amp;address:</source>
        <translation>HTTP-&amp;Adresse:</translation>
    </message>
    <message>
        <source>Using pro&amp;xy</source>
        <translation>Pro&amp;xy verwenden</translation>
    </message>
    <message>
        <source>HTTP Proxy With FTP</source>
        <translation>HTTP-Proxy mit FTP</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>User/Pass</source>
        <translation>Benutzer/Kennwort</translation>
    </message>
    <message>
        <source>User/Site</source>
        <translation>Benutzer/Site</translation>
    </message>
    <message>
        <source>Hos&amp;t:</source>
        <translation>Hos&amp;t:</translation>
    </message>
    <message>
        <source>U&amp;ser:</source>
        <translation>Ben&amp;utzer:</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>Kenn&amp;wort:</translation>
    </message>
    <message>
        <source>T&amp;ype:</source>
        <translation>T&amp;yp:</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Fields of the task to be included in the notify message:</source>
        <translation>Felder der Aufgabe, die in die Benachrichtigung aufgenommen werden:</translation>
    </message>
    <message>
        <source>Hot Keys</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>&amp;Use system-wide hot keys</source>
        <translation>Systemweite &amp;Tastenkürzel verwenden</translation>
    </message>
    <message>
        <source>They work while another program has the keyboard; a key another
program already holds is left to it.</source>
        <translation>Sie wirken auch, während ein anderes Programm die Tastatur hat; eine Taste, die ein
anderes Programm schon belegt, bleibt ihm überlassen.</translation>
    </message>
    <message>
        <source>&amp;New Task:</source>
        <translation>&amp;Neue Aufgabe:</translation>
    </message>
    <message>
        <source>&amp;Minimize to Tray:</source>
        <translation>In den Infobereich &amp;minimieren:</translation>
    </message>
    <message>
        <source>&amp;Restore from Tray:</source>
        <translation>Aus dem Infobereich &amp;wiederherstellen:</translation>
    </message>
    <message>
        <source>Option pages</source>
        <translation>Seiten der Optionen</translation>
    </message>
</context>
<context>
    <name>TFrmPasswordCheck</name>
    <message>
        <source>Invalid Password</source>
        <translation>Ungültiges Kennwort</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>Kennwort eingeben</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Kennwort:</translation>
    </message>
</context>
<context>
    <name>TFrmSetPassword</name>
    <message>
        <source>Create a new password</source>
        <translation>Neues Kennwort festlegen</translation>
    </message>
    <message>
        <source>Type a &amp;new password:</source>
        <translation>&amp;Neues Kennwort eingeben:</translation>
    </message>
    <message>
        <source>Type the new password &amp;again to confirm:</source>
        <translation>Neues Kennwort zur Bestätigung &amp;wiederholen:</translation>
    </message>
    <message>
        <source>Invalid Password</source>
        <translation>Ungültiges Kennwort</translation>
    </message>
</context>
<context>
    <name>TFrmSyncConflicts</name>
    <message>
        <source>Sync conflicts</source>
        <translation>Synchronisierungskonflikte</translation>
    </message>
    <message>
        <source>These fields were changed here and elsewhere before a sync. The newer value was kept.</source>
        <translation>Diese Felder wurden vor einer Synchronisierung hier und anderswo geändert. Der neuere Wert wurde behalten.</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Value kept</source>
        <translation>Behaltener Wert</translation>
    </message>
    <message>
        <source>Other value</source>
        <translation>Anderer Wert</translation>
    </message>
    <message>
        <source>Other value came from</source>
        <translation>Anderer Wert kam von</translation>
    </message>
    <message>
        <source>&amp;Take Other Value</source>
        <translation>Anderen Wert &amp;übernehmen</translation>
    </message>
    <message>
        <source>C&amp;lear List</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Sch&amp;ließen</translation>
    </message>
</context>
<context>
    <name>TFrmTips</name>
    <message>
        <source>The Tip of the Day</source>
        <translation>Tipp des Tages</translation>
    </message>
    <message>
        <source>Did you know...</source>
        <translation>Wussten Sie schon...</translation>
    </message>
    <message>
        <source>&amp;Show tips at startup</source>
        <translation>Tipps beim &amp;Start anzeigen</translation>
    </message>
    <message>
        <source>&amp;Previouse</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next Tip</source>
        <translation>&amp;Nächster Tipp</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Sch&amp;ließen</translation>
    </message>
</context>
<context>
    <name>TGuiPrompt</name>
    <message>
        <source>
... and %1 more lines (Show Details...)</source>
        <translation>
... und %1 weitere Zeilen (Details einblenden...)</translation>
    </message>
</context>
<context>
    <name>THotKeyBindings</name>
    <message>
        <source>New Task</source>
        <translation>Neue Aufgabe</translation>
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
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Works</source>
        <translation>Funktioniert</translation>
    </message>
    <message>
        <source>Held by another program</source>
        <translation>Von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>Not a key for a hot key (a letter, digit or F-key with Ctrl, Alt or Meta)</source>
        <translation>Keine Taste für ein Tastenkürzel (ein Buchstabe, eine Ziffer oder F-Taste mit Strg, Alt oder Meta)</translation>
    </message>
    <message>
        <source>Not available on Wayland: the desktop gives no program system-wide keys</source>
        <translation>Unter Wayland nicht verfügbar: Der Desktop gibt keinem Programm systemweite Tasten</translation>
    </message>
    <message>
        <source>Not available on this desktop</source>
        <translation>Auf diesem Desktop nicht verfügbar</translation>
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
    <name>TReminderAlerts</name>
    <message>
        <source>Task &apos;%1&apos; coming soon</source>
        <translation>Aufgabe &apos;%1&apos; steht bald an</translation>
    </message>
    <message>
        <source>Due %1</source>
        <translation>Fällig: %1</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Schlummern</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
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
    <name>TSyncOptionsPage</name>
    <message>
        <source>https://server/ or the collection&apos;s address</source>
        <translation>https://server/ oder die Adresse der Sammlung</translation>
    </message>
    <message>
        <source>Server or collection &amp;URL:</source>
        <translation>&amp;URL des Servers oder der Sammlung:</translation>
    </message>
    <message>
        <source>User &amp;name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Kennwort:</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Cr&amp;eate...</source>
        <translation>&amp;Anlegen...</translation>
    </message>
    <message>
        <source>Collect&amp;ion:</source>
        <translation>Samm&amp;lung:</translation>
    </message>
    <message>
        <source> min</source>
        <translation> Min.</translation>
    </message>
    <message>
        <source>by hand only</source>
        <translation>nur von Hand</translation>
    </message>
    <message>
        <source>Sync e&amp;very:</source>
        <translation>Synchronisieren all&amp;e:</translation>
    </message>
    <message>
        <source>Sync after each &amp;save</source>
        <translation>Nach jedem S&amp;peichern synchronisieren</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Testen</translation>
    </message>
    <message>
        <source>Un&amp;link</source>
        <translation>&amp;Verbindung lösen</translation>
    </message>
    <message>
        <source>Open a to-do list to sync it.</source>
        <translation>Öffnen Sie eine Aufgabenliste, um sie zu synchronisieren.</translation>
    </message>
    <message>
        <source>This to-do list is not synced.</source>
        <translation>Diese Aufgabenliste wird nicht synchronisiert.</translation>
    </message>
    <message>
        <source>This to-do list syncs with %1.</source>
        <translation>Diese Aufgabenliste wird mit %1 synchronisiert.</translation>
    </message>
    <message>
        <source>The server at %1 cannot be reached: %2</source>
        <translation>Der Server unter %1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>The server answers, but it refused the user name or password.</source>
        <translation>Der Server antwortet, hat aber den Benutzernamen oder das Kennwort abgelehnt.</translation>
    </message>
    <message>
        <source>The server answers, but not as a CalDAV server: %1</source>
        <translation>Der Server antwortet, aber nicht als CalDAV-Server: %1</translation>
    </message>
    <message>
        <source>Type the server&apos;s address first.</source>
        <translation>Geben Sie zuerst die Adresse des Servers ein.</translation>
    </message>
    <message>
        <source>The server holds no to-do collection yet: Create... makes one.</source>
        <translation>Der Server hat noch keine Aufgabensammlung: „Anlegen...“ legt eine an.</translation>
    </message>
    <message>
        <source>%1 to-do collection found.</source>
        <translation>%1 Aufgabensammlung gefunden.</translation>
    </message>
    <message>
        <source>%1 to-do collections found: pick one.</source>
        <translation>%1 Aufgabensammlungen gefunden: Wählen Sie eine aus.</translation>
    </message>
    <message>
        <source>Create Collection</source>
        <translation>Sammlung anlegen</translation>
    </message>
    <message>
        <source>Name of the new to-do collection:</source>
        <translation>Name der neuen Aufgabensammlung:</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>The collection %1 was made at %2.</source>
        <translation>Die Sammlung %1 wurde unter %2 angelegt.</translation>
    </message>
    <message>
        <source>The server answers and takes the log-in, but %1 holds no to-do collection.</source>
        <translation>Der Server antwortet und nimmt die Anmeldung an, aber %1 enthält keine Aufgabensammlung.</translation>
    </message>
    <message>
        <source>The server answers, the log-in works and the collection %1 takes to-dos.</source>
        <translation>Der Server antwortet, die Anmeldung funktioniert und die Sammlung %1 nimmt Aufgaben auf.</translation>
    </message>
    <message>
        <source>The server answers and the log-in works; it holds %1 to-do collections: Find lists them to pick one.</source>
        <translation>Der Server antwortet und die Anmeldung funktioniert; er hat %1 Aufgabensammlungen: „Suchen“ listet sie zur Auswahl auf.</translation>
    </message>
    <message>
        <source>This to-do list will no longer sync (when Ok is pressed). Its tasks stay as they are.</source>
        <translation>Diese Aufgabenliste wird nicht mehr synchronisiert (sobald OK gedrückt wird). Ihre Aufgaben bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>The sync link cannot be kept: %1</source>
        <translation>Die Synchronisierungsverbindung kann nicht gespeichert werden: %1</translation>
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
    <name>TVersionInfo</name>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Version: %1  (Build: %2) %3</source>
        <translation>Version: %1  (Build: %2) %3</translation>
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
