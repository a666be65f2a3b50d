' Database, Alter Script. No server of the family renames a database (RENAME
' DATABASE is gone, and dropping the database would lose its rows): a
' renamed database is created under its new name and each of its tables is
' moved into it with RENAME TABLE, which keeps the rows; a table's triggers
' are dropped before the move and created again after it, since a trigger
' cannot change database. The former database stays, with whatever else it
' holds, for the user to review. Then a changed character set or collation.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Former, Table, Trigger, Moved
    Name = MyIdent(Obj.Name, Options, Context)
    If MyChanged(Obj, "Name") Then
        Former = MyIdent(OriginalObjectName(Obj), Options, Context)
        Document.Write Obj.CreateStatement
        If Not Obj.Owner Is Nothing Then
            For Each Table In Obj.Owner.Children("Table")
                If GlobalNamespacePropText(Table, "Schema") = Obj.Name Then
                    Moved = ""
                    For Each Trigger In Table.Children("Trigger")
                        Document.Write "DROP TRIGGER IF EXISTS " & Former & "." & MyIdent(OriginalObjectName(Trigger), Options, Context) & Delim(Options)
                        Moved = Moved & Trigger.CreateStatement
                    Next
                    Document.Write "RENAME TABLE " & Former & "." & MyIdent(OriginalObjectName(Table), Options, Context) & " TO " & Name & "." & MyIdent(Table.Name, Options, Context) & Delim(Options)
                    Document.Write Moved
                End If
            Next
        End If
        Exit Sub
    End If
    If MyChanged(Obj, "Character Set") And GlobalNamespacePropText(Obj, "Character Set") <> "" Then Document.Write "ALTER DATABASE " & Name & " CHARACTER SET " & Obj.Property("Character Set").AsString & Delim(Options)
    If MyChanged(Obj, "Collation") And GlobalNamespacePropText(Obj, "Collation") <> "" Then Document.Write "ALTER DATABASE " & Name & " COLLATE " & Obj.Property("Collation").AsString & Delim(Options)
End Sub

' The name as an identifier: in backquotes, a backquote inside doubled, when
' the options ask for quoted names or the name needs them.
Function MyIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or IsReservedWord(Name) Then
        MyIdent = "`" & Replace(Name, "`", "``") & "`"
    Else
        MyIdent = Name
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function MyChanged(Obj, PropName)
    Dim Props, Prop
    MyChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            MyChanged = True
            Exit Function
        End If
    Next
End Function
