<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AtomicTextFile</name>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>CSVCommands</name>
    <message>
        <source>Operation is successfully accomplished</source>
        <translation>Der Vorgang wurde erfolgreich abgeschlossen</translation>
    </message>
    <message>
        <source>The import from &quot;%1&quot; stopped: %2
The tasks read before the error have been kept.</source>
        <translation>Der Import aus „%1“ wurde abgebrochen: %2
Die vor dem Fehler gelesenen Aufgaben wurden behalten.</translation>
    </message>
</context>
<context>
    <name>CSVFileStream</name>
    <message>
        <source>Cannot open &apos;%1&apos;: it is a folder</source>
        <translation>„%1“ kann nicht geöffnet werden: Es ist ein Ordner</translation>
    </message>
    <message>
        <source>Cannot open &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot create &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>A CSV file cannot be resized</source>
        <translation>Die Größe einer CSV-Datei kann nicht geändert werden</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;</source>
        <translation>„%1“ kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>CSVImport</name>
    <message>
        <source>Record %1: %2</source>
        <translation>Datensatz %1: %2</translation>
    </message>
    <message>
        <source>The header names the column &quot;%1&quot; twice; nothing was imported.</source>
        <translation>Die Kopfzeile nennt die Spalte „%1“ zweimal; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The file does not begin with a header of column names (&quot;id&quot;, &quot;name&quot;, ...); only files in the Export to CSV format can be imported.</source>
        <translation>Die Datei beginnt nicht mit einer Kopfzeile aus Spaltennamen („id“, „name“, …); nur Dateien im Format von „Export nach CSV“ können importiert werden.</translation>
    </message>
    <message>
        <source>more fields than the header has column names (%1); the record was not imported.</source>
        <translation>mehr Felder, als die Kopfzeile Spaltennamen hat (%1); der Datensatz wurde nicht importiert.</translation>
    </message>
    <message>
        <source>the value %1 of column &quot;%2&quot; is not a date and time; the record was not imported.</source>
        <translation>der Wert %1 der Spalte „%2“ ist kein Datum mit Uhrzeit; der Datensatz wurde nicht importiert.</translation>
    </message>
    <message>
        <source>Record %1: the quote opened on line %2 is not closed before the end of the file.</source>
        <translation>Datensatz %1: Das in Zeile %2 geöffnete Anführungszeichen wird vor dem Dateiende nicht geschlossen.</translation>
    </message>
</context>
<context>
    <name>CredentialStore</name>
    <message>
        <source>%1, else %2</source>
        <translation>%1, sonst %2</translation>
    </message>
    <message>
        <source>file %1</source>
        <translation>Datei %1</translation>
    </message>
    <message>
        <source>Secret Service keyring</source>
        <translation>Secret-Service-Schlüsselbund</translation>
    </message>
</context>
<context>
    <name>DatabaseFileStream</name>
    <message>
        <source>The lock file %1 cannot be used: %2. Remove it if no other program has the database open.</source>
        <translation>Die Sperrdatei %1 kann nicht verwendet werden: %2. Entfernen Sie sie, wenn kein anderes Programm die Datenbank geöffnet hat.</translation>
    </message>
    <message>
        <source>Could not save %1: %2.</source>
        <translation>%1 konnte nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>%1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Cannot create %1: the file exists.</source>
        <translation>%1 kann nicht angelegt werden: Die Datei existiert bereits.</translation>
    </message>
    <message>
        <source>Cannot open %1: not a regular file.</source>
        <translation>%1 kann nicht geöffnet werden: Es ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>sie ist ein symbolischer Link</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>Cannot save %1: its folder takes no lock file %2 (%3).</source>
        <translation>%1 kann nicht gespeichert werden: Im Ordner kann die Sperrdatei %2 nicht angelegt werden (%3).</translation>
    </message>
    <message>
        <source>Cannot create the lock file %1: %2.</source>
        <translation>Die Sperrdatei %1 kann nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>Cannot check the lock file %1: %2.</source>
        <translation>Die Sperrdatei %1 kann nicht geprüft werden: %2.</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>sie gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>The database %1 is open in another program.</source>
        <translation>Die Datenbank %1 ist in einem anderen Programm geöffnet.</translation>
    </message>
    <message>
        <source>Cannot lock %1: %2.</source>
        <translation>%1 kann nicht gesperrt werden: %2.</translation>
    </message>
    <message>
        <source>Cannot lock %1.</source>
        <translation>%1 kann nicht gesperrt werden.</translation>
    </message>
    <message>
        <source>Could not save %1: a rewrite is written in sequence.</source>
        <translation>%1 konnte nicht gespeichert werden: Eine Neufassung wird der Reihe nach geschrieben.</translation>
    </message>
    <message>
        <source>Could not save %1: the database is open read-only.</source>
        <translation>%1 konnte nicht gespeichert werden: Die Datenbank ist schreibgeschützt geöffnet.</translation>
    </message>
</context>
<context>
    <name>DatabaseSections</name>
    <message>
        <source>Categories nested too deeply.</source>
        <translation>Kategorien sind zu tief verschachtelt.</translation>
    </message>
    <message>
        <source>Unknown file version.</source>
        <translation>Unbekannte Dateiversion.</translation>
    </message>
    <message>
        <source>Two categories share a number.</source>
        <translation>Zwei Kategorien haben dieselbe Nummer.</translation>
    </message>
    <message>
        <source>An assignment names an unknown resource.</source>
        <translation>Eine Zuweisung nennt eine unbekannte Ressource.</translation>
    </message>
    <message>
        <source>Unknown recurrence kind.</source>
        <translation>Unbekannte Art der Wiederholung.</translation>
    </message>
</context>
<context>
    <name>Distribution</name>
    <message>
        <source>Cannot initialise the network library.</source>
        <translation>Die Netzwerkbibliothek kann nicht initialisiert werden.</translation>
    </message>
    <message>
        <source>The server offers no encrypted connection; the password is not sent in the clear (%1)</source>
        <translation>Der Server bietet keine verschlüsselte Verbindung an; das Passwort wird nicht im Klartext gesendet (%1)</translation>
    </message>
    <message>
        <source>You need to fill SMTP Options (Tools-&gt;Options-&gt;SMTP), before sending email.</source>
        <translation>Bevor Sie E-Mails senden, müssen Sie die SMTP-Optionen ausfüllen (Extras-&gt;Optionen-&gt;SMTP).</translation>
    </message>
    <message>
        <source>(no address)</source>
        <translation>(keine Adresse)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; (%2)</source>
        <translation>„%1“ (%2)</translation>
    </message>
    <message>
        <source>no address</source>
        <translation>keine Adresse</translation>
    </message>
    <message>
        <source>Sending message...</source>
        <translation>Nachricht wird gesendet …</translation>
    </message>
    <message>
        <source>%1: not sent, the sending stopped.</source>
        <translation>%1: nicht gesendet, das Senden wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Error while trying to send email.
(%1)
The error can occur with failing internet connections or wrong SMTP options(Tools-&gt;Options-&gt;SMTP).

</source>
        <translation>Fehler beim Senden der E-Mail.
(%1)
Der Fehler kann bei gestörter Internetverbindung oder falschen SMTP-Optionen auftreten (Extras-&gt;Optionen-&gt;SMTP).

</translation>
    </message>
    <message>
        <source>Some messages were not sent.

</source>
        <translation>Einige Nachrichten wurden nicht gesendet.

</translation>
    </message>
    <message>
        <source>Sent:</source>
        <translation>Gesendet:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Not sent:</source>
        <translation>Nicht gesendet:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>Verbunden.</translation>
    </message>
    <message>
        <source>Cannot open %1</source>
        <translation>%1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Connecting to %1.</source>
        <translation>Verbindung zu %1 wird hergestellt.</translation>
    </message>
    <message>
        <source>Storing %1.</source>
        <translation>%1 wird gespeichert.</translation>
    </message>
    <message>
        <source>Disconnecting.</source>
        <translation>Verbindung wird getrennt.</translation>
    </message>
    <message>
        <source>Disconnected.</source>
        <translation>Getrennt.</translation>
    </message>
    <message>
        <source>Putting data to ftp...</source>
        <translation>Daten werden per FTP übertragen …</translation>
    </message>
    <message>
        <source>(while putting the to-do list of %1; it and those after it were not put)</source>
        <translation>(beim Übertragen der Aufgabenliste von %1; sie und die folgenden wurden nicht übertragen)</translation>
    </message>
    <message>
        <source>No host name is set.</source>
        <translation>Es ist kein Hostname eingestellt.</translation>
    </message>
    <message>
        <source>Invalid host name: %1</source>
        <translation>Ungültiger Hostname: %1</translation>
    </message>
    <message>
        <source>There is no e-mail address to send to.</source>
        <translation>Es gibt keine E-Mail-Adresse, an die gesendet werden kann.</translation>
    </message>
    <message>
        <source>The address is not a valid e-mail address.</source>
        <translation>Die Adresse ist keine gültige E-Mail-Adresse.</translation>
    </message>
</context>
<context>
    <name>EncryptedDatabase</name>
    <message>
        <source>The header of the encrypted database is damaged.</source>
        <translation>Der Kopf der verschlüsselten Datenbank ist beschädigt.</translation>
    </message>
    <message>
        <source>The encrypted database asks for a key derivation of %1 passes over %2 KiB; Plenvar takes at most %3 passes over %4 KiB, so the file is damaged or forged.</source>
        <translation>Die verschlüsselte Datenbank verlangt eine Schlüsselableitung mit %1 Durchläufen über %2 KiB; Plenvar akzeptiert höchstens %3 Durchläufe über %4 KiB, die Datei ist also beschädigt oder gefälscht.</translation>
    </message>
</context>
<context>
    <name>Filter</name>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Undone</source>
        <translation>Nicht erledigt</translation>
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
    <name>HyperlinkPolicy</name>
    <message>
        <source>The hyperlink %1 names no usable path.</source>
        <translation>Der Hyperlink %1 nennt keinen verwendbaren Pfad.</translation>
    </message>
    <message>
        <source>The hyperlink %1 names a program or a launcher, not a document. Opening it may run it.

Do you want to open it?</source>
        <translation>Der Hyperlink %1 nennt ein Programm oder einen Starter, kein Dokument. Beim Öffnen wird es möglicherweise ausgeführt.

Möchten Sie ihn öffnen?</translation>
    </message>
    <message>
        <source>The hyperlink %1 is a %2: link, which carries its own content instead of naming a place; it is not opened.</source>
        <translation>Der Hyperlink %1 ist ein %2:-Link, der seinen eigenen Inhalt mitbringt, statt einen Ort zu nennen; er wird nicht geöffnet.</translation>
    </message>
    <message>
        <source>The hyperlink %1 is a %2: link, which carries its own script instead of naming a place; it is not opened.</source>
        <translation>Der Hyperlink %1 ist ein %2:-Link, der sein eigenes Skript mitbringt, statt einen Ort zu nennen; er wird nicht geöffnet.</translation>
    </message>
    <message>
        <source>The hyperlink %1 names a file on another computer (%2).

Do you want to open it?</source>
        <translation>Der Hyperlink %1 nennt eine Datei auf einem anderen Computer (%2).

Möchten Sie ihn öffnen?</translation>
    </message>
    <message>
        <source>The hyperlink %1 uses &quot;%2:&quot;, which Plenvar does not open by itself; the desktop will hand it to the program registered for it.

Do you want to open it?</source>
        <translation>Der Hyperlink %1 verwendet „%2:“, das Plenvar nicht selbst öffnet; die Arbeitsumgebung übergibt ihn an das dafür registrierte Programm.

Möchten Sie ihn öffnen?</translation>
    </message>
</context>
<context>
    <name>ICSCommands</name>
    <message>
        <source>Cannot build the calendar for &apos;%1&apos;</source>
        <translation>Der Kalender für „%1“ kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot open &apos;%1&apos;: it is a folder</source>
        <translation>„%1“ kann nicht geöffnet werden: Es ist ein Ordner</translation>
    </message>
    <message>
        <source>Cannot open &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos;</source>
        <translation>„%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 tasks added, %2 tasks updated, %3 entries skipped, %4 warning</source>
        <translation>%1 Aufgaben hinzugefügt, %2 Aufgaben aktualisiert, %3 Einträge übersprungen, %4 Warnung</translation>
    </message>
    <message>
        <source>%1 tasks added, %2 tasks updated, %3 entries skipped, %4 warnings</source>
        <translation>%1 Aufgaben hinzugefügt, %2 Aufgaben aktualisiert, %3 Einträge übersprungen, %4 Warnungen</translation>
    </message>
    <message>
        <source>The import from &quot;%1&quot; was refused: %2
Nothing has been imported.</source>
        <translation>Der Import aus „%1“ wurde abgelehnt: %2
Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Operation is successfully accomplished
%1.</source>
        <translation>Der Vorgang wurde erfolgreich abgeschlossen
%1.</translation>
    </message>
</context>
<context>
    <name>ICSImport</name>
    <message>
        <source>the file holds %1 components, not to-dos (VTODO); nothing was imported.</source>
        <translation>die Datei enthält %1-Komponenten, keine Aufgaben (VTODO); es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>the to-do&apos;s category path has %1 levels. %2</source>
        <translation>der Kategoriepfad der Aufgabe hat %1 Ebenen. %2</translation>
    </message>
    <message>
        <source>(1 line)</source>
        <translation>(1 Zeile)</translation>
    </message>
    <message>
        <source>(%1 lines)</source>
        <translation>(%1 Zeilen)</translation>
    </message>
    <message>
        <source>the text is not UTF-8; it was read as Latin-1%1.</source>
        <translation>der Text ist nicht UTF-8; er wurde als Latin-1 gelesen%1.</translation>
    </message>
    <message>
        <source>the text holds NUL bytes; they were removed%1.</source>
        <translation>der Text enthält NUL-Bytes; sie wurden entfernt%1.</translation>
    </message>
    <message>
        <source>this is not an iCalendar file: it holds %1 where &quot;BEGIN:VCALENDAR&quot; is expected.</source>
        <translation>dies ist keine iCalendar-Datei: Sie enthält %1, wo „BEGIN:VCALENDAR“ erwartet wird.</translation>
    </message>
    <message>
        <source>%1 has no BEGIN:%2 before it.</source>
        <translation>vor %1 steht kein BEGIN:%2.</translation>
    </message>
    <message>
        <source>%1 does not close &quot;BEGIN:%2&quot; of line %3.</source>
        <translation>%1 schließt nicht „BEGIN:%2“ aus Zeile %3.</translation>
    </message>
    <message>
        <source>a %1 inside the to-do of line %2 was skipped.</source>
        <translation>ein %1 innerhalb der Aufgabe aus Zeile %2 wurde übersprungen.</translation>
    </message>
    <message>
        <source>the file ends inside &quot;BEGIN:%1&quot; of line %2: &quot;END:%1&quot; is missing.</source>
        <translation>die Datei endet innerhalb von „BEGIN:%1“ aus Zeile %2: „END:%1“ fehlt.</translation>
    </message>
    <message>
        <source>the file is empty: an iCalendar file begins with &quot;BEGIN:VCALENDAR&quot;.</source>
        <translation>die Datei ist leer: Eine iCalendar-Datei beginnt mit „BEGIN:VCALENDAR“.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>%1 leaves a quoted parameter open; it was left out.</source>
        <translation>%1 lässt einen Parameter in Anführungszeichen offen; die Zeile wurde ausgelassen.</translation>
    </message>
    <message>
        <source>%1 is not a property (NAME:value); it was left out.</source>
        <translation>%1 ist keine Eigenschaft (NAME:Wert); die Zeile wurde ausgelassen.</translation>
    </message>
    <message>
        <source>%1 has no property name; it was left out.</source>
        <translation>%1 hat keinen Eigenschaftsnamen; die Zeile wurde ausgelassen.</translation>
    </message>
    <message>
        <source>%1 has %2 parameters; those after the %3th were left out.</source>
        <translation>%1 hat %2 Parameter; die nach dem %3. wurden ausgelassen.</translation>
    </message>
    <message>
        <source>%1 holds no whole number; it was left out.</source>
        <translation>%1 enthält keine ganze Zahl; die Zeile wurde ausgelassen.</translation>
    </message>
    <message>
        <source>libical cannot read this component.</source>
        <translation>libical kann diese Komponente nicht lesen.</translation>
    </message>
    <message>
        <source>%1 could not be read; it was left out.</source>
        <translation>%1 konnte nicht gelesen werden; die Zeile wurde ausgelassen.</translation>
    </message>
    <message>
        <source>%1 could not be read (%2); it was left out.</source>
        <translation>%1 konnte nicht gelesen werden (%2); die Zeile wurde ausgelassen.</translation>
    </message>
    <message>
        <source>a parameter could not be read (%1); it was left out.</source>
        <translation>ein Parameter konnte nicht gelesen werden (%1); er wurde ausgelassen.</translation>
    </message>
    <message>
        <source>a value could not be read (%1); it was left out.</source>
        <translation>ein Wert konnte nicht gelesen werden (%1); er wurde ausgelassen.</translation>
    </message>
    <message>
        <source>the time zone %1 has an offset of a day or more (%2 hours); the zone was left out.</source>
        <translation>die Zeitzone %1 hat einen Versatz von einem Tag oder mehr (%2 Stunden); die Zone wurde ausgelassen.</translation>
    </message>
    <message>
        <source>the time zone %1 changes more often than monthly (FREQ=%2); the zone was left out.</source>
        <translation>die Zeitzone %1 wechselt öfter als monatlich (FREQ=%2); die Zone wurde ausgelassen.</translation>
    </message>
    <message>
        <source>the time zone %1 changes more than %2 times a year; the zone was left out.</source>
        <translation>die Zeitzone %1 wechselt mehr als %2-mal im Jahr; die Zone wurde ausgelassen.</translation>
    </message>
    <message>
        <source>the time zone %1 would need too many changes worked out; the zone was left out.</source>
        <translation>für die Zeitzone %1 müssten zu viele Wechsel berechnet werden; die Zone wurde ausgelassen.</translation>
    </message>
    <message>
        <source>the VTIMEZONE has no TZID; it was left out.</source>
        <translation>die VTIMEZONE hat keine TZID; sie wurde ausgelassen.</translation>
    </message>
    <message>
        <source>libical cannot use the time zone %1; it was left out.</source>
        <translation>libical kann die Zeitzone %1 nicht verwenden; sie wurde ausgelassen.</translation>
    </message>
    <message>
        <source>it picks seconds, minutes, hours, days of the year or week numbers</source>
        <translation>sie wählt Sekunden, Minuten, Stunden, Tage des Jahres oder Kalenderwochen aus</translation>
    </message>
    <message>
        <source>it uses another calendar</source>
        <translation>sie verwendet einen anderen Kalender</translation>
    </message>
    <message>
        <source>it repeats every %1 months</source>
        <translation>sie wiederholt sich alle %1 Monate</translation>
    </message>
    <message>
        <source>its days do not keep to weeks of the month, which run Monday to Sunday from the 1st</source>
        <translation>ihre Tage halten sich nicht an die Wochen des Monats, die ab dem 1. von Montag bis Sonntag laufen</translation>
    </message>
    <message>
        <source>it repeats every %1 days on chosen days</source>
        <translation>sie wiederholt sich alle %1 Tage an ausgewählten Tagen</translation>
    </message>
    <message>
        <source>it repeats every %1 weeks</source>
        <translation>sie wiederholt sich alle %1 Wochen</translation>
    </message>
    <message>
        <source>it falls on 29 February</source>
        <translation>sie fällt auf den 29. Februar</translation>
    </message>
    <message>
        <source>no repeat pattern of Plenvar has the same dates</source>
        <translation>kein Wiederholungsmuster von Plenvar hat dieselben Termine</translation>
    </message>
    <message>
        <source>the change to the occurrence of %1 (RECURRENCE-ID) was left out: the task does not repeat in Plenvar.</source>
        <translation>die Änderung des Termins vom %1 (RECURRENCE-ID) wurde ausgelassen: Die Aufgabe wiederholt sich in Plenvar nicht.</translation>
    </message>
    <message>
        <source>the occurrence of %1 (RECURRENCE-ID) is completed, but it is not the series&apos; current occurrence; the series was left as it is.</source>
        <translation>der Termin vom %1 (RECURRENCE-ID) ist erledigt, ist aber nicht der aktuelle Termin der Serie; die Serie wurde unverändert gelassen.</translation>
    </message>
    <message>
        <source>the change to the occurrence of %1 (RECURRENCE-ID) was left out: Plenvar keeps one task for the whole series.</source>
        <translation>die Änderung des Termins vom %1 (RECURRENCE-ID) wurde ausgelassen: Plenvar führt eine Aufgabe für die ganze Serie.</translation>
    </message>
    <message>
        <source>the to-do is one occurrence (RECURRENCE-ID) of a series that is not in the file; it was imported as a task of its own.</source>
        <translation>die Aufgabe ist ein Termin (RECURRENCE-ID) einer Serie, die nicht in der Datei steht; sie wurde als eigene Aufgabe importiert.</translation>
    </message>
    <message>
        <source>a second %1 (the first is on line %2); the first was kept.</source>
        <translation>ein zweites %1 (das erste steht in Zeile %2); das erste wurde behalten.</translation>
    </message>
    <message>
        <source>the status %1 is not one a to-do has; it was read as NEEDS-ACTION.</source>
        <translation>der Status %1 ist keiner, den eine Aufgabe haben kann; er wurde als NEEDS-ACTION gelesen.</translation>
    </message>
    <message>
        <source>DTSTART with DURATION</source>
        <translation>DTSTART mit DURATION</translation>
    </message>
    <message>
        <source>the to-do has %1 categories; it was filed under %2, not under %3.</source>
        <translation>die Aufgabe hat %1 Kategorien; sie wurde unter %2 abgelegt, nicht unter %3.</translation>
    </message>
    <message>
        <source>the to-do has more than %1 attendees; %2 of them were not assigned.</source>
        <translation>die Aufgabe hat mehr als %1 Teilnehmer; %2 davon wurden nicht zugewiesen.</translation>
    </message>
    <message>
        <source>%1 holds no valid time (read as %2).</source>
        <translation>%1 enthält keine gültige Zeit (gelesen als %2).</translation>
    </message>
    <message>
        <source>the time zone %1 is neither defined in the file (VTIMEZONE) nor known; the time was read as local time.</source>
        <translation>die Zeitzone %1 ist weder in der Datei definiert (VTIMEZONE) noch bekannt; die Zeit wurde als Ortszeit gelesen.</translation>
    </message>
    <message>
        <source>%1 lies outside the years 1 to 9999 in local time; it was brought to 1 January 0001 00:00:00.</source>
        <translation>%1 liegt in Ortszeit außerhalb der Jahre 1 bis 9999; der Wert wurde auf den 1. Januar 0001 00:00:00 gesetzt.</translation>
    </message>
    <message>
        <source>%1 lies outside the years 1 to 9999 in local time; it was brought to 31 December 9999 23:59:59.</source>
        <translation>%1 liegt in Ortszeit außerhalb der Jahre 1 bis 9999; der Wert wurde auf den 31. Dezember 9999 23:59:59 gesetzt.</translation>
    </message>
    <message>
        <source>%1; the property was left out.</source>
        <translation>%1; die Eigenschaft wurde ausgelassen.</translation>
    </message>
    <message>
        <source>the repeat rule has neither DTSTART nor DUE to start from; it was left out.</source>
        <translation>die Wiederholungsregel hat weder DTSTART noch DUE als Beginn; sie wurde ausgelassen.</translation>
    </message>
    <message>
        <source>the repeat rule ends (UNTIL) before it starts; the task is due once.</source>
        <translation>die Wiederholungsregel endet (UNTIL), bevor sie beginnt; die Aufgabe ist einmal fällig.</translation>
    </message>
    <message>
        <source>the repeat rule was left out: %1; the task is due once.</source>
        <translation>die Wiederholungsregel wurde ausgelassen: %1; die Aufgabe ist einmal fällig.</translation>
    </message>
    <message>
        <source>cannot read the rule %1; it was left out.</source>
        <translation>die Regel %1 kann nicht gelesen werden; sie wurde ausgelassen.</translation>
    </message>
    <message>
        <source>the alarm</source>
        <translation>die Erinnerung</translation>
    </message>
    <message>
        <source>the alarm is relative to a due date the to-do does not have; it was left out.</source>
        <translation>die Erinnerung bezieht sich auf eine Fälligkeit, die die Aufgabe nicht hat; sie wurde ausgelassen.</translation>
    </message>
    <message>
        <source>the alarm lies too far from the due date; it was left out.</source>
        <translation>die Erinnerung liegt zu weit von der Fälligkeit entfernt; sie wurde ausgelassen.</translation>
    </message>
</context>
<context>
    <name>LibCrypto</name>
    <message>
        <source>The library %1 has no function %2.</source>
        <translation>Die Bibliothek %1 hat keine Funktion %2.</translation>
    </message>
    <message>
        <source>Cannot load the library %1: %2</source>
        <translation>Die Bibliothek %1 kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>Cannot load the library %1</source>
        <translation>Die Bibliothek %1 kann nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>PasswordVerifier</name>
    <message>
        <source>Cannot compute the password verifier.</source>
        <translation>Der Passwort-Prüfwert kann nicht berechnet werden.</translation>
    </message>
    <message>
        <source>Cannot make a random salt.</source>
        <translation>Es kann kein zufälliges Salt erzeugt werden.</translation>
    </message>
</context>
<context>
    <name>Recurrence</name>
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
        <translation>letzte</translation>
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
        <source>Annually, every %1 year(s)</source>
        <translation>Jährlich, alle %1 Jahr(e)</translation>
    </message>
    <message>
        <source>Start at %1 and doesn&apos;t end.</source>
        <translation>Beginnt am %1 und endet nie.</translation>
    </message>
    <message>
        <source>Start at %1 and will be finished after %2 repeats(%3).</source>
        <translation>Beginnt am %1 und endet nach %2 Wiederholungen (%3).</translation>
    </message>
    <message>
        <source>Start at %1 and will be finished on %2.</source>
        <translation>Beginnt am %1 und endet am %2.</translation>
    </message>
    <message>
        <source>Start at %1</source>
        <translation>Beginnt am %1</translation>
    </message>
    <message>
        <source>Daily, every %1 day.</source>
        <translation>Täglich, alle %1 Tag(e).</translation>
    </message>
    <message>
        <source>Hourly, every %1 h and %2 min.</source>
        <translation>Stündlich, alle %1 Std. und %2 Min.</translation>
    </message>
    <message>
        <source>Unknown recurrence rule kind %1.</source>
        <translation>Unbekannte Art der Wiederholungsregel %1.</translation>
    </message>
    <message>
        <source>Monthly,  every months at %1.</source>
        <translation>Monatlich, jeden Monat am %1.</translation>
    </message>
    <message>
        <source>Monthly,  every %1 month(s) at %2.</source>
        <translation>Monatlich, in den Monaten%1 am %2.</translation>
    </message>
    <message>
        <source>Once, at %1.</source>
        <translation>Einmal, am %1.</translation>
    </message>
    <message>
        <source>Weekly, every %1 week.</source>
        <translation>Wöchentlich, alle %1 Woche(n).</translation>
    </message>
    <message>
        <source>Weekly, every even week.</source>
        <translation>Wöchentlich, jede gerade Woche.</translation>
    </message>
    <message>
        <source>Weekly, every odd week.</source>
        <translation>Wöchentlich, jede ungerade Woche.</translation>
    </message>
    <message>
        <source>Weekly, Every week.</source>
        <translation>Wöchentlich, jede Woche.</translation>
    </message>
    <message>
        <source>Weekly, every %1 week of month.</source>
        <translation>Wöchentlich, jede%1 Woche des Monats.</translation>
    </message>
    <message>
        <source>In %1.</source>
        <translation>Im%1.</translation>
    </message>
    <message>
        <source>Weekly,</source>
        <translation>Wöchentlich,</translation>
    </message>
    <message>
        <source>Day(s) of week are %1.</source>
        <translation>Wochentag(e):%1.</translation>
    </message>
</context>
<context>
    <name>SmtpTestMessage</name>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Test Message</source>
        <translation>Testnachricht</translation>
    </message>
</context>
<context>
    <name>Sync</name>
    <message>
        <source>%1 %2: the server&apos;s certificate is not trusted (%3); for a server with a certificate of its own, give its CA file</source>
        <translation>%1 %2: Dem Zertifikat des Servers wird nicht vertraut (%3); für einen Server mit eigenem Zertifikat geben Sie dessen CA-Datei an</translation>
    </message>
    <message>
        <source>%1 %2: the server sends the request on to a plain http address; a link over https does not follow it</source>
        <translation>%1 %2: Der Server leitet die Anfrage an eine unverschlüsselte http-Adresse weiter; eine Verknüpfung über https folgt dem nicht</translation>
    </message>
</context>
<context>
    <name>TArch</name>
    <message>
        <source>Read past the end of the stream.</source>
        <translation>Es wurde über das Ende des Datenstroms hinaus gelesen.</translation>
    </message>
    <message>
        <source>The stream did not take all bytes written.</source>
        <translation>Der Datenstrom hat nicht alle geschriebenen Bytes aufgenommen.</translation>
    </message>
    <message>
        <source>String too long for the file format.</source>
        <translation>Zeichenkette zu lang für das Dateiformat.</translation>
    </message>
    <message>
        <source>Negative count.</source>
        <translation>Negative Anzahl.</translation>
    </message>
    <message>
        <source>Count larger than the stream can hold.</source>
        <translation>Anzahl größer, als der Datenstrom fassen kann.</translation>
    </message>
    <message>
        <source>Negative string length.</source>
        <translation>Negative Länge einer Zeichenkette.</translation>
    </message>
    <message>
        <source>String longer than the stream.</source>
        <translation>Zeichenkette länger als der Datenstrom.</translation>
    </message>
</context>
<context>
    <name>TChangeHistory</name>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
    <message>
        <source>(%1 task)</source>
        <translation>(%1 Aufgabe)</translation>
    </message>
    <message>
        <source>(%1 tasks)</source>
        <translation>(%1 Aufgaben)</translation>
    </message>
    <message>
        <source>Delete Category</source>
        <translation>Kategorie löschen</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message>
        <source>Sort Categories</source>
        <translation>Kategorien sortieren</translation>
    </message>
    <message>
        <source>Move Category</source>
        <translation>Kategorie verschieben</translation>
    </message>
    <message>
        <source>Delete Task(s)</source>
        <translation>Aufgabe(n) löschen</translation>
    </message>
    <message>
        <source>Delete Resource</source>
        <translation>Ressource löschen</translation>
    </message>
    <message>
        <source>New Resource</source>
        <translation>Neue Ressource</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>Neue Aufgabe</translation>
    </message>
    <message>
        <source>New Tasks</source>
        <translation>Neue Aufgaben</translation>
    </message>
    <message>
        <source>Edit Category</source>
        <translation>Kategorie bearbeiten</translation>
    </message>
    <message>
        <source>Edit Resource</source>
        <translation>Ressource bearbeiten</translation>
    </message>
    <message>
        <source>Move Task</source>
        <translation>Aufgabe verschieben</translation>
    </message>
    <message>
        <source>Change Assignments</source>
        <translation>Zuweisungen ändern</translation>
    </message>
    <message>
        <source>Edit Tasks</source>
        <translation>Aufgaben bearbeiten</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Aufgabe bearbeiten</translation>
    </message>
</context>
<context>
    <name>TDatabaseKey</name>
    <message>
        <source>The cryptographic library cannot be initialised.</source>
        <translation>Die Kryptografie-Bibliothek kann nicht initialisiert werden.</translation>
    </message>
    <message>
        <source>The key of the password cannot be derived (out of memory).</source>
        <translation>Der Schlüssel des Passworts kann nicht abgeleitet werden (kein Speicher frei).</translation>
    </message>
</context>
<context>
    <name>TTMApplicationPropManager</name>
    <message>
        <source>Cannot store the password of [%1] in the %2.</source>
        <translation>Das Passwort von [%1] kann nicht gespeichert werden in: %2.</translation>
    </message>
</context>
<context>
    <name>TTMCategory</name>
    <message>
        <source>Categories can be nested at most %1 levels deep.</source>
        <translation>Kategorien können höchstens %1 Ebenen tief verschachtelt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be moved there. %2</source>
        <translation>„%1“ kann nicht dorthin verschoben werden. %2</translation>
    </message>
</context>
<context>
    <name>TTMDistribution</name>
    <message>
        <source>Cannot create a temporary file in %1: %2</source>
        <translation>In %1 kann keine temporäre Datei angelegt werden: %2</translation>
    </message>
    <message>
        <source>To Do List for &apos;%1&apos;</source>
        <translation>Aufgabenliste für „%1“</translation>
    </message>
    <message>
        <source>No data to send for resource &apos;%1&apos;,all task have been completed.</source>
        <translation>Für die Ressource „%1“ gibt es nichts zu senden, alle Aufgaben sind erledigt.</translation>
    </message>
    <message>
        <source>To-do lists are being sent or published right now.
Wait until that has finished, then try again.</source>
        <translation>Gerade werden Aufgabenlisten gesendet oder veröffentlicht.
Warten Sie, bis das abgeschlossen ist, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Tasks Info</source>
        <translation>Aufgabeninfo</translation>
    </message>
    <message>
        <source>Cannot write the temporary page %1</source>
        <translation>Die temporäre Seite %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Click to link below for view your new to do list:</source>
        <translation>Klicken Sie auf den Link unten, um Ihre neue Aufgabenliste anzusehen:</translation>
    </message>
    <message>
        <source>To Do List for &apos;%1&apos; has been updated</source>
        <translation>Die Aufgabenliste für „%1“ wurde aktualisiert</translation>
    </message>
</context>
<context>
    <name>TTMFacade</name>
    <message>
        <source>Wrong password, or the file is damaged.</source>
        <translation>Falsches Passwort, oder die Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation>Falsches Passwort.</translation>
    </message>
    <message>
        <source>Error while reading file.</source>
        <translation>Fehler beim Lesen der Datei.</translation>
    </message>
    <message>
        <source>The file ownership is another application.</source>
        <translation>Die Datei gehört zu einer anderen Anwendung.</translation>
    </message>
    <message>
        <source>My Tasks</source>
        <translation>Meine Aufgaben</translation>
    </message>
    <message>
        <source>The stream did not take all bytes written.</source>
        <translation>Der Datenstrom hat nicht alle geschriebenen Bytes aufgenommen.</translation>
    </message>
    <message>
        <source>There is not enough memory to read it.</source>
        <translation>Zum Lesen ist nicht genug Speicher frei.</translation>
    </message>
</context>
<context>
    <name>TTMTask</name>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>Recurrence</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>%1d</source>
        <translation>%1 T</translation>
    </message>
    <message>
        <source>%1h</source>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <source>%1m</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>%1 minute</source>
        <translation>%1 Minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>%1 hour</source>
        <translation>%1 Stunde</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 Stunden</translation>
    </message>
    <message>
        <source>%1 day</source>
        <translation>%1 Tag</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 Tage</translation>
    </message>
    <message>
        <source>%1 week</source>
        <translation>%1 Woche</translation>
    </message>
    <message>
        <source>%1 weeks</source>
        <translation>%1 Wochen</translation>
    </message>
</context>
<context>
    <name>TTMTaskManager</name>
    <message>
        <source>Are you sure you want to delete this task?
&apos;%1&apos;</source>
        <translation>Möchten Sie diese Aufgabe wirklich löschen?
„%1“</translation>
    </message>
    <message>
        <source>Do you want to delete all selected tasks?</source>
        <translation>Möchten Sie alle ausgewählten Aufgaben löschen?</translation>
    </message>
</context>
<context>
    <name>Task</name>
    <message>
        <source>Lowest</source>
        <translation>Sehr niedrig</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Sehr hoch</translation>
    </message>
    <message>
        <source>Urgent</source>
        <translation>Dringend</translation>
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
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>TaskColumns</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
    <message>
        <source>Due Date&amp;Time</source>
        <translation>Fälligkeit Datum&amp;Uhrzeit</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Time Left</source>
        <translation>Verbleibende Zeit</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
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
        <source>Resource(s)</source>
        <translation>Ressource(n)</translation>
    </message>
    <message>
        <source>Resource Department(s)</source>
        <translation>Abteilung(en) der Ressource</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Due Date</source>
        <translation>Fälligkeit</translation>
    </message>
    <message>
        <source>Days Left</source>
        <translation>Verbleibende Tage</translation>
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
<context>
    <name>TaskToHTML</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
</TS>
