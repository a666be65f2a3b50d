' Check Constraint of a table, Drop Script: the check is dropped under its
' name of before. One that had no name of its own was named by the server
' when it was made: the script cannot reach it, and says so.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table
    If GlobalNamespacePropText(Obj, "Type") = "NotNull" Then Exit Sub
    Set Table = Obj.OldOwner
    If Table Is Nothing Then Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    If Not MyNamed(Obj) Then
        Document.Write MyUnnamedNote(Obj, Table)
        Exit Sub
    End If
    Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & " DROP CONSTRAINT " & MyIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
End Sub

' The line of the script that tells why a check without a name of its own
' is left as it stands: the server named it, under a name the model does not
' know.
Function MyUnnamedNote(Check, Table)
    MyUnnamedNote = "-- The check " & CommentText(Check.Name) & " of the table " & CommentText(Table.Name) & _
        " has no name of its own: the server named it, so this script cannot drop or change it. Drop it under the name the server gave it." & vbCrLf
End Function

' The name as an identifier: in backquotes, a backquote inside doubled, when
' the options ask for quoted names or the name needs them.
Function MyIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or IsReservedWord(Name) Then
        MyIdent = "`" & Replace(Name, "`", "``") & "`"
    Else
        MyIdent = Name
    End If
End Function

' The object's name, after its database when it has one and schema names are
' generated.
Function MyName(Obj, Options, Context)
    Dim Schema
    MyName = MyIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then MyName = MyIdent(Schema, Options, Context) & "." & MyName
End Function

' Whether the check is written under its name: its "Generate Name" as the
' model reads it, the one that follows its name included.
Function MyNamed(Check)
    MyNamed = Check.Property("Generate Name").AsBoolean
End Function
