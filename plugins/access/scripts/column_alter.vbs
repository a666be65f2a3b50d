' Column, Alter Script: a new type, size or nullability by ALTER COLUMN,
' then a changed default set or dropped.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Text, Definition
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    ' A new type, size or nullability by ALTER COLUMN, which the database
    ' takes (a renamed column rebuilds its table instead).
    If AccChanged(Obj, "Datatype") Or AccChanged(Obj, "Datatype Length") Or AccChanged(Obj, "Datatype Precision") Or AccChanged(Obj, "Datatype Scale") Or AccChanged(Obj, "Not Null") Then
        Definition = AccIdent(Obj.Name, Options, Context) & " " & GlobalNamespacePropText(Obj, "Datatype")
        If GlobalNamespacePropBool(Obj, "Not Null", False) Then Definition = Definition & " NOT NULL"
        Document.Write "ALTER TABLE " & AccName(Table, Options, Context) & " ALTER COLUMN " & Definition & Delim(Options)
    End If
    If Not AccChanged(Obj, "Default Expression") And Not AccChanged(Obj, "Computed Default Value") Then Exit Sub
    Text = "ALTER TABLE " & AccName(Table, Options, Context) & " ALTER " & AccIdent(Obj.Name, Options, Context)
    If GlobalNamespacePropText(Obj, "Default Expression") <> "" Then
        Text = Text & " SET " & column_default_expr(Obj, Options)
    Else
        Text = Text & " DROP DEFAULT"
    End If
    Document.Write Text & Delim(Options)
End Sub

' The name between the family's quotes (brackets when the options say so,
' else back quotes), the closing quote inside doubled, when the options ask
' for quoted names or the name needs them.
Function AccIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or InStr(Name, "]") > 0 Then
        If GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
            AccIdent = "[" & Replace(Name, "]", "]]") & "]"
        Else
            AccIdent = "`" & Replace(Name, "`", "``") & "`"
        End If
    Else
        AccIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function AccName(Obj, Options, Context)
    Dim Schema
    AccName = AccIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then AccName = AccIdent(Schema, Options, Context) & "." & AccName
End Function

' Whether the property is among the object's modified properties.
Function AccChanged(Obj, PropName)
    Dim Props, Prop
    AccChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            AccChanged = True
            Exit Function
        End If
    Next
End Function
