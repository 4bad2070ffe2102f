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
</TS>
