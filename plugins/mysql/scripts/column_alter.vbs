' Column, Alter Script: a renamed column is changed to its definition under
' the new name; a column whose type, character set, collation, attributes,
' comment or nullability changed is modified to its definition; otherwise a
' changed default is set or dropped.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Definition, DefaultText
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Definition = Obj.Evaluate("Details Script")
    If MyChanged(Obj, "Name") Then
        Document.Write MyHeader("--", "COLUMN RENAME", Obj.Name, Options)
        Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & " CHANGE " & MyIdent(OriginalObjectName(Obj), Options, Context) & " " & Definition & Delim(Options)
    ElseIf MyChanged(Obj, "Datatype") Or MyChanged(Obj, "Datatype Length") Or MyChanged(Obj, "Datatype Precision") Or _
           MyChanged(Obj, "Datatype Scale") Or MyChanged(Obj, "Collation") Or MyChanged(Obj, "Character Set") Or _
           MyChanged(Obj, "Zerofill") Or MyChanged(Obj, "Unsigned") Or MyChanged(Obj, "Binary") Or MyChanged(Obj, "Comment") Or _
           (MyChanged(Obj, "Not Null") And Not GlobalNamespacePropBool(Obj, "Column is PK", False)) Then
        Document.Write MyHeader("--", "COLUMN MODIFY", Obj.Name, Options)
        Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & " MODIFY " & Definition & Delim(Options)
    ElseIf MyChanged(Obj, "Default Expression") Or MyChanged(Obj, "Computed Default Value") Then
        Document.Write MyHeader("--", "COLUMN DEFAULT VALUE CHANGE", Obj.Name, Options)
        DefaultText = column_default_expr(Obj, Options)
        Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & " ALTER " & MyIdent(Obj.Name, Options, Context)
        If DefaultText <> "" Then
            Document.Write " SET " & DefaultText
        Else
            Document.Write " DROP DEFAULT"
        End If
        Document.Write Delim(Options)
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

' Three header lines when headers are generated.
Function MyHeader(Dashes, Label, Name, Options)
    MyHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        MyHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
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
