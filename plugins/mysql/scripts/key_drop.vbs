' Key Constraint, Drop Script: ALTER TABLE <table> DROP PRIMARY KEY, or DROP
' KEY <name> for a unique key.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Primary
    Set Table = MyTableOf(Obj)
    If Table Is Nothing Then Exit Sub
    Primary = False
    If Obj.HasOriginalProperty("Type") Then
        Primary = (Obj.OriginalProperty("Type").AsInteger = 1)
    ElseIf Obj.HasProperty("Type") Then
        Primary = (Obj.Property("Type").AsInteger = 1)
    End If
    If Primary Then
        Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & " DROP PRIMARY KEY" & Delim(Options)
    Else
        Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & " DROP KEY " & MyIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
    End If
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

' The object's name, after its database when it has one and schema names are
' generated.
Function MyName(Obj, Options, Context)
    Dim Schema
    MyName = MyIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then MyName = MyIdent(Schema, Options, Context) & "." & MyName
End Function

' The table the object belongs to (before the change when it moved);
' Nothing without one.
Function MyTableOf(Obj)
    Dim Current
    Set Current = Obj.OldOwner
    If Current Is Nothing Then Set Current = Obj.Owner
    Do While Not Current Is Nothing
        If Current.TypeName = "Table" Then Exit Do
        Set Current = Current.Owner
    Loop
    Set MyTableOf = Current
End Function
